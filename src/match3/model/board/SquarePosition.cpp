/*
 * Keeps one table per level that maps grid cells to their squares and labels, shared by all
 * SquarePosition values through file-level state. Init fills it row by row, including a margin
 * around the board, and must run before squares can be stored or found. Positions stay small
 * copies, and Square and SetSquare look the cell up anew on each call.
 */
#include "match3/model/board/SquarePosition.h"

#include <cmath>

#include "match3/model/board/SquareModel.h"
#include "match3/model/level/LevelData.h"

namespace Match3 {
namespace {

struct Cell {
  SquarePosition position;
  SquareModel* squareModel = nullptr;
  std::string label;
};

int allocationWidth = 0;
int allocationHeight = 0;
int allocationOffset = 0;
std::vector<Cell> positions;

// The offset shifts negative margin cells to indices from zero. With a board 9 wide and an offset
// of 2, a row takes 13 entries, so (-2,-2) is 0 and (0,0) is 2 + 2 * 13 = 28.
int IndexOf(int col, int row) { return col + allocationOffset + (row + allocationOffset) * allocationWidth; }

// By column and row, so that a position kept from an earlier level cannot lead outside the table.
Cell* FindCell(SquarePosition position) {
  // A free position has hash -1 and finds no cell, even if its column and row lie inside the
  // table.
  if (position.hash < 0 || !SquarePosition::Contains(position.col, position.row)) return nullptr;
  return &positions[IndexOf(position.col, position.row)];
}

std::string MakeLabel(int col, int row) { return fmt::format("[{},{}]", col, row); }

}  // namespace

void SquarePosition::Init(const LevelData& levelData, int offset) {
  // The sizes and the offset come first because IndexOf reads them inside the loop, whose order
  // must match its formula.
  allocationWidth = levelData.width + 2 * offset;
  allocationHeight = levelData.height + 2 * offset;
  allocationOffset = offset;
  positions.clear();
  for (int row = -offset; row < levelData.height + offset; ++row) {
    for (int col = -offset; col < levelData.width + offset; ++col) {
      positions.push_back(
          {.position = {col, row, IndexOf(col, row), GetActiveBoardIndex(col, row, levelData)},
           .label = MakeLabel(col, row)});
    }
  }
}

void SquarePosition::Dispose() {
  // With both sizes zero, Contains rejects every cell, whatever offset is left.
  allocationWidth = allocationHeight = 0;
  positions.clear();
}

SquarePosition SquarePosition::New(int col, int row) {
  return Contains(col, row) ? positions[IndexOf(col, row)].position : SquarePosition{col, row};
}

bool SquarePosition::Contains(int col, int row) {
  return col >= -allocationOffset && col < allocationWidth - allocationOffset && row >= -allocationOffset &&
         row < allocationHeight - allocationOffset;
}

int SquarePosition::GetActiveBoardIndex(int col, int row, const LevelData& levelData) {
  if (!levelData.HasBoardAreas()) return levelData.IsOnBoard(col, row) ? 0 : -1;
  // Areas count from 1 in list order, the first that covers the cell wins, and a cell between
  // areas gets -1.
  int place = 1;
  for (const BoardAreaData& area : levelData.boardAreas) {
    if (col >= area.startX && col <= area.endX && row >= area.startY && row <= area.endY) return place;
    ++place;
  }
  return -1;
}

SquarePosition SquarePosition::PosFromVector2(engine::Vec2 vector) {
  return {static_cast<int>(std::lrint(vector.x)), static_cast<int>(std::lrint(vector.y))};
}

float SquarePosition::EuclideanDistanceBetween(SquarePosition a, SquarePosition b) {
  return glm::distance(a.ToVector2(), b.ToVector2());
}

SquareModel* SquarePosition::Square() const {
  const Cell* cell = FindCell(*this);
  return cell ? cell->squareModel : nullptr;
}

// Writes to the shared table, so every copy of this table position sees the new square. A position
// without a cell is ignored.
void SquarePosition::SetSquare(SquareModel* square) const {
  if (Cell* cell = FindCell(*this)) cell->squareModel = square;
}

bool SquarePosition::IsPlayable() const {
  const SquareModel* square = Square();
  return square && square->type != SquareType::None;
}

std::string SquarePosition::Label() const {
  const Cell* cell = FindCell(*this);
  return cell ? cell->label : MakeLabel(col, row);
}

float SquarePosition::Magnitude() const { return glm::length(ToVector2()); }

float SquarePosition::Angle() const {
  return static_cast<float>(glm::degrees(std::atan2(static_cast<double>(row), static_cast<double>(col))));
}

float SquarePosition::SingleDistanceTo(SquarePosition other) const {
  return static_cast<float>(std::max(std::abs(col - other.col), std::abs(row - other.row)));
}

}  // namespace Match3
