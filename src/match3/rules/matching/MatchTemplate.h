#pragma once

#include <vector>

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

// A shape that counts as a match.
struct MatchTemplate {
  int priority = 0;
  DropType powerUp = DropType::None;      // what it creates
  std::vector<SquarePosition> positions;  // offsets, in the order they are tried and matched
};

using MatchTemplates = std::vector<const MatchTemplate*>;

// The game's 35 shapes, each list in the order it is tried: the highest priority first.
struct MatchTemplateLists {
  static const MatchTemplateLists& Get();

  MatchTemplates primitiveTemplates;  // the two lines of three and the square, which every other one contains
  MatchTemplates complexTemplates;
  MatchTemplates allTemplates;
};

// A template laid on the board.
struct FittedTemplate {
  // In the template's order, for the square at which it was sought.
  std::vector<SquarePosition> SquaresAt(SquarePosition origin) const;

  const MatchTemplate* matchTemplate = nullptr;
  SquarePosition offsetPosition;  // the cell that lies on that square
};

}  // namespace Match3
