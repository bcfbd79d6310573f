#pragma once

#include <string>
#include <vector>

#include "engine/records/Archive.h"
#include "match3/model/Vocabulary.h"

namespace Match3 {

// One variant of a level in the index.
struct LevelInfo {
  void Fields(engine::Archive& a);
  // Of its text in the bundle, without the extension.
  std::string Path() const;

  int id = 0;
  int levelNo = 0;
  LevelType type = LevelType::Master;
  std::string owner;
  std::string name;
  std::string group;
  int loadingHintId = 0;
  int status = 0;
  std::int64_t updatedAt = 0;
  LevelDifficultyType difficultyType = LevelDifficultyType::NormalLevel;
  TestGroup testGroup = TestGroup::None;  // not in the file: worked out from `group`
};

// The index of every level file.
struct LevelInfoCollection {
  static constexpr std::string_view Path = "LevelInfoCollection";

  void Fields(engine::Archive& a);

  std::int64_t updateTime = 0;
  int versionCode = 0;
  std::vector<LevelInfo> levelInfos;
};

}  // namespace Match3
