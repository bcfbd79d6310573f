#pragma once

#include <string>

#include "match3/model/level/LevelData.h"

namespace Match3Editor {

class Board;

struct TargetValidationResult {
  bool result = true;
  std::string message;
};

// Tells whether a level's goals can be reached at all, whether every portal has both ends and whether all
// board areas have one size. It reports, and refuses nothing.
class TargetValidationService {
 public:
  explicit TargetValidationService(const Board& board) : board(board) {}

  TargetValidationResult ValidateTargets(const Match3::LevelData& level) const;
  TargetValidationResult ValidateTarget(const Match3::TargetData& target, const Match3::LimitData& limits,
                                        const std::vector<Match3::SquareData>& squares,
                                        const Match3::DropSet& dropSet) const;

 private:
  const Board& board;
};

}  // namespace Match3Editor
