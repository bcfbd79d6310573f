#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "match3/model/board/SquarePosition.h"

namespace Match3 {

// One movement of a falling piece.
struct GravityPath {
  SquarePosition from;
  SquarePosition to;
  bool isSide = false;  // one square diagonally
};

// Answers where a piece can fall to, and what can fall into a hole.
class GravityPathSearcher {
 public:
  // The movable piece or spawn point that should fill the square: straight above for choice.
  std::optional<SquarePosition> FindPathForEmpty(SquarePosition emptyPosition);
  std::optional<GravityPath> FindPathForMovable(SquarePosition movablePosition);

  static bool IsFallable(SquarePosition from, SquarePosition to);
  // Whether something will come straight down into the square.
  static bool SearchBasicMovable(SquarePosition position);

 private:
  enum class CheckResult { Continue, Found, NotFound };
  struct FallEmptyTuple {
    SquarePosition from;
    SquarePosition to;
  };

  static CheckResult CheckNode(SquarePosition from, SquarePosition to);
  // Whether the column below will drain, so that the piece should wait rather than slide.
  static bool SearchBasicEmpty(SquarePosition position);
  static bool IsSideFallAvailable(SquarePosition target);
  void PushSourcesOf(SquarePosition position);

  std::vector<FallEmptyTuple> emptySearchStack;
  std::unordered_map<int, int> sideIndexes;  // by hash: makes each square alternate between its sides
};

}  // namespace Match3
