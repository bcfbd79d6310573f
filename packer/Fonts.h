#pragma once

#include "packer/Item.h"
#include "packer/SourceFile.h"

namespace packer {

class Cache;

// The fonts that `file` lists. `content` is every other asset, whose characters a font may ask for.
Items MakeFonts(const SourceFile& file, const Items& content, const Cache& cache);

}  // namespace packer
