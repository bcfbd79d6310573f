#pragma once

#include <string>
#include <vector>

#include "engine/content/Markup.h"

namespace packer {

// Each record of the catalogue "Areas" must name an area template whose MapAreaComponent has its number, and
// have the locators "Prefabs/RuntimeLocators/" + its template's name + "_processed_Locators". One problem a
// miss, with the record's file and line.
std::vector<std::string> CheckMapAreas(const std::vector<const engine::CompiledAsset*>& markup);

}  // namespace packer
