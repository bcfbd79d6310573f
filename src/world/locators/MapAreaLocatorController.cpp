/*
 * Indexes the locator set below this node once, on waking, and serves lookups from the two maps
 * afterwards. Groups are found through holder nodes named like the enum values; cutscene locators
 * are keyed by the names of their own nodes. A node renamed or added after waking is not picked
 * up.
 */
#include "world/locators/MapAreaLocatorController.h"

#include "world/locators/MapLocator.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {
namespace {

// Searches depth first, a child before its own subtree and that subtree before the next sibling.
// With children A, holding an X, and then another X, the one inside A is returned. The root itself
// is not tested.
engine::Ref<engine::Node> FindDescendant(const engine::Node& root, std::string_view name) {
  for (const auto& child : root.ChildList()) {
    if (child->name == name) return engine::Ref<engine::Node>(child.get());
    if (const auto found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

ENGINE_COMPONENT(MapAreaLocatorController);

void MapAreaLocatorController::OnAwake() {
  for (const LocatorGroupTypes type : engine::EnumValues<LocatorGroupTypes>()) {
    auto& groups = mapLocatorGroupDict[type];
    if (const auto holder = FindDescendant(*node, engine::EnumName(type)))
      groups = holder->GetAllInChildren<MapLocatorGroupComponent>();
  }
  const engine::Ref<engine::Node> cutscene = node->Find(CutsceneLocatorsName);
  if (!cutscene) throw engine::Error("{} has no child {}", node->name, CutsceneLocatorsName);
  for (const auto& locator : cutscene->GetAllInChildren<MapLocator>(true)) {
    // Lookup is by name alone, so a duplicate raises an error instead of silently hiding one of
    // the two.
    if (!locators.emplace(locator->node->name, locator).second)
      throw engine::Error("{} has two locators named {}", node->name, locator->node->name);
  }
}

std::vector<engine::Ref<MapLocatorGroupComponent>> MapAreaLocatorController::GetLocatorGroupList(
    LocatorGroupTypes type) const {
  const auto found = mapLocatorGroupDict.find(type);
  return found == mapLocatorGroupDict.end() ? std::vector<engine::Ref<MapLocatorGroupComponent>>()
                                            : found->second;
}

engine::Ref<MapLocator> MapAreaLocatorController::GetLocator(const std::string& name) const {
  const auto found = locators.find(name);
  if (found == locators.end()) throw engine::Error("{} has no locator named {}", node->name, name);
  return found->second;
}

std::vector<engine::Ref<MapLocator>> MapAreaLocatorController::GetLocators() const {
  std::vector<engine::Ref<MapLocator>> all;
  // The list comes out sorted by name, the map's order.
  for (const auto& [name, locator] : locators) all.push_back(locator);
  return all;
}

void MapAreaLocatorController::TrimLocators() {
  for (const auto& locator : node->GetAllInChildren<MapLocator>(true)) locator->Trim();
}

}  // namespace quimbrell
