#pragma once

#include "packer/Item.h"

namespace packer {

class Drawing;
struct SourceFile;

// Draws the file's sprites onto as few pages as hold them. Answers the pages, the sprites and the atlas
// itself.
Items MakeAtlas(const SourceFile& file, const Drawing& drawing);

// A PNG picture of all sprites among the items, each with its path.
std::string MakeContactSheet(const Items& items);

}  // namespace packer
