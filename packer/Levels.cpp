#include "packer/Levels.h"

namespace packer {
namespace {

constexpr std::string_view IndexName = "LevelInfoCollection";
constexpr std::string_view LevelFolder = "Assets/Resources/_Sources/Collections/Levels/";

Item LevelText(const std::string& name, const nlohmann::ordered_json& json) {
  return {{kinds::TextAsset, fmt::format("{}{}", name == IndexName ? "" : LevelFolder, name), ".txt"},
          json.dump()};
}

}  // namespace

Items MakeLevels(const SourceFile& file) {
  if (file.Extension() == ".json") return {LevelText(file.Stem(), file.ParseJson())};
  throw SourceError(file.Place(), "a level is a .json file");
}

}  // namespace packer
