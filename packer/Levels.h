#pragma once

#include "match3/model/level/LevelInfo.h"
#include "packer/Item.h"
#include "packer/SourceFile.h"

namespace packer {

// Turns the files of content/levels into the texts that the game asks for. See docs/LEVELS.md.
class Levels {
 public:
  // A level's text is checked; a JSON file, which may also be the index, is taken as it is.
  Item MakeLevel(const SourceFile& file);
  // The index of the levels made so far. Nothing without any, or when a file was the index.
  Items MakeIndex() const;

 private:
  Match3::LevelInfoCollection index{.versionCode = 1};
  bool isIndexGiven = false;
};

}  // namespace packer
