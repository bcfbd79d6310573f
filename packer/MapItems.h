#pragma once

#include "engine/content/Markup.h"

namespace packer {

// The café's map items are prepared here, once, rather than at every start: a template that holds items is
// built, each item finds its looks, visuals, sprites, colliders and locator groups, and what it found is
// written back into the template. Renderers whose nodes are inactive are dropped, as the game would never
// show them.
bool HoldsMapItems(const engine::CompiledAsset& asset);
void PrepareMapItems(engine::CompiledAsset& asset);

}  // namespace packer
