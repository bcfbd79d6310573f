#pragma once

#include <array>
#include <string>

#include "engine/base/Math.h"

namespace Match3 {

struct LevelData;
struct SquareModel;

// A cell of the grid: columns grow to the right and rows upward. It is a small value, passed by copy.
// Each level has a table of its cells that reaches some way beyond the board; New and the operators give
// that table's entry. A position outside it is free: it has its true column and row, and nothing else.
struct SquarePosition {
  static void Init(const LevelData& levelData, int offset);
  static void Dispose();

  static SquarePosition New(int col, int row);
  static bool Contains(int col, int row);
  static int GetActiveBoardIndex(int col, int row, const LevelData& levelData);
  // A free position. Halves round to the even neighbour.
  static SquarePosition PosFromVector2(engine::Vec2 vector);
  static float EuclideanDistanceBetween(SquarePosition a, SquarePosition b);

  // Offsets, to be added to a position.
  static const SquarePosition Self, Up, Down, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight;
  static const std::array<SquarePosition, 4> FourNeighbours;   // up, down, left, right
  static const std::array<SquarePosition, 8> EightNeighbours;  // those, then the corners in the order above

  // Null beyond the ring of None squares that surrounds the board.
  SquareModel* Square() const;
  void SetSquare(SquareModel* square) const;
  // It has a square, and that is not a None square.
  bool IsPlayable() const;
  // "[3,5]"
  std::string Label() const;

  engine::Vec2 ToVector2() const { return {col, row}; }
  float Magnitude() const;
  float Angle() const;  // degrees, above -180 and up to 180
  float EuclideanDistanceTo(SquarePosition other) const { return EuclideanDistanceBetween(*this, other); }
  float SingleDistanceTo(SquarePosition other) const;  // the larger of the two axes' distances

  SquarePosition operator+(SquarePosition other) const { return New(col + other.col, row + other.row); }
  SquarePosition operator-(SquarePosition other) const { return New(col - other.col, row - other.row); }
  SquarePosition operator*(int factor) const { return New(col * factor, row * factor); }
  bool operator==(const SquarePosition& other) const { return col == other.col && row == other.row; }

  int col = 0;
  int row = 0;
  int hash = -1;        // its index in the table
  int boardIndex = -1;  // its board area, from 1; 0 on a board without areas; -1 off the board
};

inline constexpr SquarePosition SquarePosition::Self{0, 0};
inline constexpr SquarePosition SquarePosition::Up{0, 1};
inline constexpr SquarePosition SquarePosition::Down{0, -1};
inline constexpr SquarePosition SquarePosition::Left{-1, 0};
inline constexpr SquarePosition SquarePosition::Right{1, 0};
inline constexpr SquarePosition SquarePosition::TopLeft{-1, 1};
inline constexpr SquarePosition SquarePosition::TopRight{1, 1};
inline constexpr SquarePosition SquarePosition::BottomLeft{-1, -1};
inline constexpr SquarePosition SquarePosition::BottomRight{1, -1};
inline constexpr std::array<SquarePosition, 4> SquarePosition::FourNeighbours{Up, Down, Left, Right};
inline constexpr std::array<SquarePosition, 8> SquarePosition::EightNeighbours{
    Up, Down, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight};

}  // namespace Match3

template <>
struct std::hash<Match3::SquarePosition> {
  std::size_t operator()(Match3::SquarePosition position) const noexcept {
    return static_cast<std::size_t>(position.col) * 67 + static_cast<std::size_t>(position.row);
  }
};
