/*
 * Ties the index records to their stored keys and builds the path of a level's text from its type,
 * number and raw group text.
 */
#include "match3/model/level/LevelInfo.h"

namespace Match3 {

void LevelInfo::Fields(engine::Archive& a) {
  a("id", id);
  a("levelNo", levelNo);
  a("type", type);
  a("owner", owner);
  a("name", name);
  a("group", group);
  a("loadingHintId", loadingHintId);
  a("status", status);
  a("updatedAt", updatedAt);
  a("difficultyType", difficultyType);
}

std::string LevelInfo::Path() const {
  // A Master level 12 with group "A" ends in Master_12_A, so variants of one number differ only by
  // group.
  return fmt::format("Assets/Resources/_Sources/Collections/Levels/{}_{}_{}", engine::EnumName(type), levelNo,
                     group);
}

void LevelInfoCollection::Fields(engine::Archive& a) {
  a("updateTime", updateTime);
  a("versionCode", versionCode);
  a("levelInfos", levelInfos);
}

}  // namespace Match3
