#pragma once

#include <string>

#include "match3/model/level/LevelData.h"
#include "match3/model/level/LevelInfo.h"

namespace Match3Editor {

// The editor's level record on the content server. `type` and `difficulty` are names, free text on the wire.
struct Level {
  Level() = default;
  Level(int levelNo, std::string owner, std::string name, std::string type, std::string group, int status,
        std::string difficulty, Match3::LevelData data);

  void Fields(engine::Archive& a);
  // Type and difficulty are read without regard to case; what names no member gives Master and NormalLevel.
  Match3::LevelInfo GetLevelInfo() const;

  int id = 0;  // 0 until the server has stored it
  int levelNo = 0;
  int loadingHintId = 0;
  std::string owner;
  std::string name;
  std::string type;
  std::string group;
  int status = 0;
  std::string difficulty;
  std::int64_t updatedAt = 0;
  Match3::LevelData data;
};

// The envelopes of the content server's replies. Success is told by the status alone; "error" is not read.
struct CommonResponse {
  void Fields(engine::Archive& a);

  bool error = false;
  std::string message;
};

struct LevelResponse : CommonResponse {
  void Fields(engine::Archive& a);

  std::optional<Level> data;  // absent when the reply had none
};

struct LevelListResponse : CommonResponse {
  void Fields(engine::Archive& a);

  std::optional<std::vector<Level>> data;
};

// A reply that carries a list of numbers, as the content server may give; no editor call reads one.
struct IntListResponse : CommonResponse {
  void Fields(engine::Archive& a);

  std::vector<std::int32_t> data;
};

}  // namespace Match3Editor
