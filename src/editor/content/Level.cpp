/*
 * Ties the level record and the server's reply envelopes to their field names in the archive, and
 * derives a LevelInfo from a record.
 */
#include "editor/content/Level.h"

#include "core/extensions/JoxStringExtensions.h"

namespace Match3Editor {

// The id, loadingHintId and updatedAt are not parameters and stay 0.
Level::Level(int levelNo, std::string owner, std::string name, std::string type, std::string group,
             int status, std::string difficulty, Match3::LevelData data)
    : levelNo(levelNo),
      owner(std::move(owner)),
      name(std::move(name)),
      type(std::move(type)),
      group(std::move(group)),
      status(status),
      difficulty(std::move(difficulty)),
      data(std::move(data)) {}

// These strings are the keys of the stored and sent records, so renaming one breaks the match with
// existing data.
void Level::Fields(engine::Archive& a) {
  a("id", id);
  a("levelNo", levelNo);
  a("loadingHintId", loadingHintId);
  a("owner", owner);
  a("name", name);
  a("type", type);
  a("group", group);
  a("status", status);
  a("difficulty", difficulty);
  a("updatedAt", updatedAt);
  a("data", data);
}

Match3::LevelInfo Level::GetLevelInfo() const {
  // Designated initializers must follow the order in which LevelInfo declares its members. The
  // fallbacks for type and difficulty affect only this result; the record keeps its text.
  return {.id = id,
          .levelNo = levelNo,
          .type = quimbrell::ToEnum(type, Match3::LevelType::Master),
          .owner = owner,
          .name = name,
          .group = group,
          .loadingHintId = loadingHintId,
          .status = status,
          .updatedAt = updatedAt,
          .difficultyType = quimbrell::ToEnum(difficulty, Match3::LevelDifficultyType::NormalLevel)};
}

void CommonResponse::Fields(engine::Archive& a) {
  a("error", error);
  a("message", message);
}

void LevelResponse::Fields(engine::Archive& a) {
  // Fields is not virtual and this one hides the base's, so without this call error and message
  // would be left out.
  CommonResponse::Fields(a);
  a("data", data);
}

void LevelListResponse::Fields(engine::Archive& a) {
  CommonResponse::Fields(a);
  a("data", data);
}

void IntListResponse::Fields(engine::Archive& a) {
  CommonResponse::Fields(a);
  a("data", data);
}

}  // namespace Match3Editor
