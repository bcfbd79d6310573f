#pragma once

#include <map>
#include <vector>

#include "match3/model/level/LevelInfo.h"

namespace Match3 {

// The catalogue of levels: by type, then by number, the variants for the test groups.
class LevelMapByType {
 public:
  void Add(const LevelInfo& info);
  // The first variant that serves the group; null when none does.
  const LevelInfo* Get(LevelType type, int levelNo, TestGroup activeTestGroup) const;
  int CountNumbers(LevelType type) const;

 private:
  using LevelListByTestGroup = std::vector<LevelInfo>;
  using LevelMapByNumber = std::map<int, LevelListByTestGroup>;

  std::map<LevelType, LevelMapByNumber> map;
};

}  // namespace Match3
