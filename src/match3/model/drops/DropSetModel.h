#pragma once

#include <set>
#include <vector>

#include "match3/model/Vocabulary.h"

namespace Match3 {

struct TargetData;

// The running level's colours, each with a relative weight.
struct DropSetModel {
  // None from an empty set. In additional-drop mode all six colours are equally likely.
  DropType GetRandomDropType(bool additionalDropMode = false) const;
  DropSetModel GetSubDropSet(DropType exclude) const;

  // Makes the rarest colour that the level does not ask for rarer still. Both say whether they applied.
  bool EasyModeAdjust(const std::vector<TargetData>& targets, const std::set<DropType>& excludeDrops);
  // Evens the colours out, unless the level asks for any.
  bool HardModeAdjust(const std::vector<TargetData>& targets, int hardnessFactor,
                      const std::set<DropType>& excludeDrops);

  std::vector<DropType> dropTypes;
  std::vector<float> dropProbabilities;
};

}  // namespace Match3
