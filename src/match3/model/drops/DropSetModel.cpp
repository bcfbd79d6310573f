/*
 * Draws colours by relative weight and shifts those weights to change a level's difficulty. The
 * two vectors run in parallel, so an entry must be added or removed in both at the same index.
 * Both adjustments treat the level's target colours and the excluded ones as protected.
 */
#include "match3/model/drops/DropSetModel.h"

#include <numeric>

#include "engine/base/Random.h"
#include "match3/model/level/LevelData.h"
#include "match3/model/level/LevelModelFactory.h"

namespace Match3 {
namespace {

// The set is taken by value, so the caller's own set is not extended.
std::set<DropType> ProtectedColors(const std::vector<TargetData>& targets, std::set<DropType> excludeDrops) {
  for (const TargetData& target : targets) {
    const DropType color = LevelModelFactory::GetDropTypeOfTargetType(target.type);
    if (color != DropType::None) excludeDrops.insert(color);
  }
  return excludeDrops;
}

float EasyModeFactor(std::size_t colorCount) {
  constexpr std::array Factors{1.f, 1.f, 0.5f, 0.4f, 0.25f, 0.15f, 0.1f};
  return colorCount < Factors.size() ? Factors[colorCount] : 1;
}

}  // namespace

DropType DropSetModel::GetRandomDropType(bool additionalDropMode) const {
  if (additionalDropMode) return static_cast<DropType>(engine::Random::Range(1, 7));

  // The roll falls somewhere on the weights laid end to end. With weights 100, 50 and 50, a roll
  // of 120 passes the first total of 100 and stops at 150, the second colour.
  const float roll =
      engine::Random::Range(0.f, std::accumulate(dropProbabilities.begin(), dropProbabilities.end(), 0.f));
  float total = 0;
  for (std::size_t i = 0; i < dropTypes.size(); ++i) {
    total += dropProbabilities[i];
    if (roll <= total) return dropTypes[i];
  }
  return DropType::None;
}

DropSetModel DropSetModel::GetSubDropSet(DropType exclude) const {
  DropSetModel subset = *this;
  const auto index = std::ranges::find(dropTypes, exclude) - dropTypes.begin();
  // A type that is not in the set gives an unchanged copy.
  if (index < std::ssize(dropTypes)) {
    subset.dropTypes.erase(subset.dropTypes.begin() + index);
    subset.dropProbabilities.erase(subset.dropProbabilities.begin() + index);
  }
  return subset;
}

bool DropSetModel::EasyModeAdjust(const std::vector<TargetData>& targets,
                                  const std::set<DropType>& excludeDrops) {
  const std::set<DropType> protectedColors = ProtectedColors(targets, excludeDrops);
  std::size_t colorCount = 0;
  float* rarest = nullptr;
  for (std::size_t i = 0; i < dropTypes.size(); ++i) {
    float& weight = dropProbabilities[i];
    // A colour with no weight neither counts nor can be chosen.
    if (weight <= 0) continue;
    ++colorCount;
    if (!protectedColors.contains(dropTypes[i]) && weight < (rarest ? *rarest : 999)) rarest = &weight;
  }
  if (!rarest) return false;
  *rarest = std::max(5.f, EasyModeFactor(colorCount) * *rarest);
  return true;
}

bool DropSetModel::HardModeAdjust(const std::vector<TargetData>& targets, int hardnessFactor,
                                  const std::set<DropType>& excludeDrops) {
  if (hardnessFactor < 1 || !ProtectedColors(targets, excludeDrops).empty()) return false;
  for (float& weight : dropProbabilities) {
    // Adding the same amount narrows the ratios. A factor of 3 adds 100, so 100 and 20 become 200
    // and 120.
    if (weight > 0) weight += static_cast<float>(hardnessFactor) / 3 * 100;
  }
  return true;
}

}  // namespace Match3
