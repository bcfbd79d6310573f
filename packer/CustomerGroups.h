#pragma once

#include <map>
#include <string>

#include "engine/content/Markup.h"

namespace packer {

// The catalogue "CustomerGroups" takes a group for every customer among the character templates
// ("Characters/..." whose root carries CustomerAI): the group of the template's name, added if missing, gets
// the id CharacterPanelId × 1000, the template's character as its only customer, and EventOnly when the name
// holds "Event" (a group already EventOnly stays so). Groups of several customers are written by hand and
// kept. Returns whether the catalogue changed. `templates` are by the path that the game loads them by.
bool GenerateCustomerGroups(const std::map<std::string, const engine::CompiledAsset*>& templates,
                            engine::CompiledAsset& catalogue);

// The catalogue that the game reads the groups from.
bool IsCustomerGroupCatalogue(const engine::CompiledAsset& asset);

}  // namespace packer
