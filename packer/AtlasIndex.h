#pragma once

#include "packer/BundlePlan.h"
#include "packer/Compiler.h"

namespace packer {

// Indexes the café map's atlases (the art below art/cafe/), so that the game loads each atlas only once one
// of its sprites is asked for: for each atlas, its name, its group ("Messy" for the run-down looks below a
// folder "messy", else "Nice"), the bundle that holds it and the names of its sprites. The index itself goes
// where bundles.xml sends "index/AtlasIndexCollection".
void AddMapAtlasIndex(Content& content, const BundlePlan& plan);

}  // namespace packer
