#pragma once

#include <map>

#include "engine/scene/Node.h"
#include "world/locators/LocatorTypeDefinitions.h"

namespace quimbrell {

class MapLocator;
class MapLocatorGroupComponent;

// The root of an area's locator set: its AI groups by kind, and the cutscene locators below its child
// "CutsceneLocators" by name.
class MapAreaLocatorController : public engine::Component {
 public:
  static constexpr char CutsceneLocatorsName[] = "CutsceneLocators";

  // Empty for a kind that the set lacks.
  std::vector<engine::Ref<MapLocatorGroupComponent>> GetLocatorGroupList(LocatorGroupTypes type) const;
  // Throws for a name that the set lacks.
  engine::Ref<MapLocator> GetLocator(const std::string& name) const;
  std::vector<engine::Ref<MapLocator>> GetLocators() const;
  // An authoring step: removes the labels, markers and colliders of every locator.
  void TrimLocators();

 private:
  void OnAwake() override;

  std::map<LocatorGroupTypes, std::vector<engine::Ref<MapLocatorGroupComponent>>> mapLocatorGroupDict;
  std::map<std::string, engine::Ref<MapLocator>, std::less<>> locators;
};

}  // namespace quimbrell
