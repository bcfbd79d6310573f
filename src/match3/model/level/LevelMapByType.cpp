/*
 * Files copies of the level variants by type and number, and picks one by test group without
 * adding entries for unknown keys.
 */
#include "match3/model/level/LevelMapByType.h"

namespace Match3 {

void LevelMapByType::Add(const LevelInfo& info) { map[info.type][info.levelNo].push_back(info); }

const LevelInfo* LevelMapByType::Get(LevelType type, int levelNo, TestGroup activeTestGroup) const {
  const auto numbers = map.find(type);
  if (numbers == map.end() || !numbers->second.contains(levelNo)) return nullptr;

  const int wanted = static_cast<int>(activeTestGroup);
  for (const LevelInfo& variant : numbers->second.at(levelNo)) {
    // Groups are compared as bits: a variant with 6 serves 2 and 4 but not 1. A wanted value of 0
    // fits the first variant.
    if ((static_cast<int>(variant.testGroup) & wanted) == wanted) return &variant;
  }
  return nullptr;
}

int LevelMapByType::CountNumbers(LevelType type) const {
  return map.contains(type) ? static_cast<int>(map.at(type).size()) : 0;
}

}  // namespace Match3
