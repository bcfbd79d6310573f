/*
 * Converts level files into text assets and collects an index entry for each level on the way.
 * MakeLevel is called once per file and remembers what it saw; MakeIndex then writes out the
 * collected entries, so it has to come after the last level.
 */
#include "packer/Levels.h"

#include "engine/base/Text.h"
#include "match3/model/level/LevelFault.h"
#include "match3/model/level/LevelText.h"

namespace packer {
namespace {

using namespace Match3;

// Leaves the item's source and place empty.
Item TextItem(std::string_view path, std::string json) {
  return {{kinds::TextAsset, std::string(path), ".txt"}, std::move(json)};
}

// Master_12_A gives the type Master, number 12 and group A, with the whole stem as the name. All
// three parts must be valid, or the file is refused.
LevelInfo InfoFromName(const SourceFile& file) {
  const std::string stem = file.Stem();
  if (const auto parts = engine::Split(stem, "_"); parts.size() == 3) {
    const auto type = engine::ParseEnum<LevelType>(parts[0]);
    const auto number = engine::ParseNumber<int>(parts[1]);
    if (type && number && TestGroupUtility::FromString(parts[2])) {
      return {.levelNo = *number, .type = *type, .name = stem, .group = std::string(parts[2])};
    }
  }
  throw SourceError(file.Place(), "a level is named by its type, number and test group: Master_12_A");
}

// An error in the text is reported at its own line, while a fault found in the finished level is
// reported for the file.
LevelText Parse(const SourceFile& file) try {
  LevelText level = LevelText::Parse(file.text);
  if (const auto fault = FindLevelFault(level.data)) throw SourceError(file.Place(), *fault);
  return level;
} catch (const LevelTextError& error) {
  throw SourceError(fmt::format("content/{}:{}", file.name, error.line), error.what());
}

}  // namespace

Item Levels::MakeLevel(const SourceFile& file) {
  if (file.Extension() == ".json") {
    // Parsing and dumping refuses broken JSON and drops the layout, but does not look for level
    // faults.
    std::string json = file.ParseJson().dump();
    if (file.Stem() != LevelInfoCollection::Path) {
      // The entry keeps the default difficulty and hint, since just the name is read for it.
      return TextItem(index.levelInfos.emplace_back(InfoFromName(file)).Path(), std::move(json));
    }
    isIndexGiven = true;
    return TextItem(LevelInfoCollection::Path, std::move(json));
  }
  if (file.Extension() != ".level") throw SourceError(file.Place(), "a level is a .level or a .json file");

  const LevelText level = Parse(file);
  // Added after parsing, so a faulty level leaves no entry. The reference holds until the next
  // entry is added.
  LevelInfo& info = index.levelInfos.emplace_back(InfoFromName(file));
  info.difficultyType = level.difficulty;
  info.loadingHintId = level.loadingHintId;
  return TextItem(info.Path(), engine::ToJson(level.data));
}

Items Levels::MakeIndex() const {
  if (isIndexGiven || index.levelInfos.empty()) return {};
  Item item = TextItem(LevelInfoCollection::Path, engine::ToJson(index));
  // No single file stands behind the index, so its source and place are made up here.
  item.source = fmt::format("levels/{}", LevelInfoCollection::Path);
  item.place = "content/levels";
  return {std::move(item)};
}

}  // namespace packer
