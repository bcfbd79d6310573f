#pragma once

#include "engine/content/Markup.h"

namespace packer {

// The café's map items are prepared here, once, rather than at every start: a template that holds items is
// built, each item finds its looks, visuals, sprites, colliders and locator groups, and what it found is
// written back into the template. Renderers whose nodes are inactive are dropped, as the game would never
// show them.
bool HoldsMapItems(const engine::CompiledAsset& asset);
void PrepareMapItems(engine::CompiledAsset& asset);

// The asset of that kind and name among the compiled ones, or null.
const engine::CompiledAsset* FindAsset(const std::vector<const engine::CompiledAsset*>& markup,
                                       std::string_view kind, std::string_view name);

// The catalogues "Items", "SkinGroups" and "Skins" against the areas of "Areas" and their templates: an item
// that its area's template lacks, a skin that its item lacks, and a set or skin group of an unknown item,
// each a problem with the record's file and line.
std::vector<std::string> CheckMapCatalogues(const std::vector<const engine::CompiledAsset*>& markup);

}  // namespace packer
