#pragma once

#include "packer/Item.h"
#include "packer/SourceFile.h"

namespace packer {

// The texts that one file of content/levels gives: levels under the path that the game asks for, or their
// index.
Items MakeLevels(const SourceFile& file);

}  // namespace packer
