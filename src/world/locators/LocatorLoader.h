#pragma once

#include <map>

#include "engine/scene/Node.h"
#include "world/locators/LocatorTypeDefinitions.h"

namespace quimbrell {

struct AreaData;
class AreaDataManager;
class MapAreaLocatorController;
class MapLocator;
class MapLocatorGroupComponent;

// The address of a locator as cutscene commands hold it.
struct LocatorData {
  LocatorData() = default;
  LocatorData(int areaId, std::string name) : AreaId(areaId), Name(std::move(name)) {}
  void Fields(engine::Archive& a);

  int AreaId = 0;
  std::string Name;
};

// Loads each area's locator set once and finds its groups and named locators. One per main scene.
class LocatorLoader : public engine::Component {
 public:
  static constexpr char postFix[] = "_Locators";

  // Creates and indexes the area's set, replacing an earlier one; nothing when the area names no set.
  void LoadLocators(AreaData& area);
  engine::Ref<MapAreaLocatorController> GetLocatorGroup(const AreaData& area) const;
  // Empty when the area has no set or the kind no groups.
  std::vector<engine::Ref<MapLocatorGroupComponent>> GetLocatorGroupList(int areaNo,
                                                                         LocatorGroupTypes type) const;
  // Throws for an area without a set or a name that its set lacks.
  engine::Ref<MapLocator> GetLocator(int areaNo, const std::string& name) const;
  engine::Ref<MapLocator> GetLocator(const LocatorData& data) const {
    return GetLocator(data.AreaId, data.Name);
  }
  // An error and an empty list when the area has no set.
  std::vector<engine::Ref<MapLocator>> GetLocators(int areaNo) const;

 private:
  engine::Ref<MapAreaLocatorController> Find(int areaNo) const;

  engine::Inject<AreaDataManager> _areaDataManager;
  std::map<std::string, engine::Ref<MapAreaLocatorController>, std::less<>> mapLocatorGroupDict;
};

}  // namespace quimbrell
