#pragma once

#include <vector>

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

// A figure that lies under ice. A horizontal one reaches left from its base, and a vertical one down.
struct GnomeModel {
  std::string ToString() const { return engine::EnumName(type) + " " + basePosition.Label(); }

  SquarePosition basePosition;
  GnomeType type = GnomeType::None;
  std::vector<SquarePosition> templatePositions;  // every square it covers
};

namespace GnomeModelFactory {

// Offsets from the base. Empty for None and unknown numbers.
std::vector<SquarePosition> GetShape(GnomeType type);
GnomeModel* Create(SquarePosition position, GnomeType type);

}  // namespace GnomeModelFactory

}  // namespace Match3
