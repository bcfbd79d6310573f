/*
 * Hands out a pattern's items in turn and, after the last, starts over, reshuffles or empties the
 * list as its type asks.
 */
#include "match3/model/gravity/SpawnPatternModel.h"

#include "match3/model/IEnumerableExtensions.h"

namespace Match3 {

SpawnPatternModel::SpawnPatternModel(const SpawnPatternData& data)
    : type(data.type),
      patternItems(data.patternItems),
      isImmediateSpawnAvailable(data.isImmediateSpawnAvailable),
      isGenerator(data.isGenerator) {
  // Plain Shuffle keeps the written order for its first pass.
  if (type == SpawnPatternType::ShuffleFirst) IEnumerableExtensions::Shuffle(patternItems);
}

SpawnPatternItem SpawnPatternModel::PopItem() {
  if (patternItems.empty()) return {};
  // Copied, since IncreaseCounter may clear or reorder the list.
  const SpawnPatternItem item = patternItems[counter];
  IncreaseCounter();
  return item;
}

void SpawnPatternModel::IncreaseCounter() {
  if (++counter < patternItems.size()) return;
  counter = 0;
  // From then on PopItem returns the default item.
  if (type == SpawnPatternType::Once) patternItems.clear();
  if (type == SpawnPatternType::Shuffle || type == SpawnPatternType::ShuffleFirst) {
    IEnumerableExtensions::Shuffle(patternItems);
  }
}

}  // namespace Match3
