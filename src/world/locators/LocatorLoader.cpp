/*
 * Instantiates an area's locator template under this node and answers later queries from a
 * dictionary of the controllers found on those roots. Queries by area number go through Find,
 * which turns the number into area data and then into the controller stored under that area's
 * templateName, so LoadLocators must have run for the area first. What a missing set means differs
 * by query: null, an empty list or an exception.
 */
#include "world/locators/LocatorLoader.h"

#include "engine/content/Template.h"
#include "world/areas/AreaData.h"
#include "world/areas/AreaDataManager.h"
#include "world/locators/MapAreaLocatorController.h"

namespace quimbrell {

ENGINE_COMPONENT(LocatorLoader);

void LocatorData::Fields(engine::Archive& a) {
  a("AreaId", AreaId);
  a("Name", Name);
}

void LocatorLoader::LoadLocators(AreaData& area) {
  const std::shared_ptr<engine::Template> locatorTemplate = area.GetLocator();
  if (!locatorTemplate) return;
  const engine::Ref<engine::Node> root = engine::Instantiate(locatorTemplate, node);
  root->name = area.templateName + postFix;
  const auto controller = root->Get<MapAreaLocatorController>();
  // Checked before the dictionary is written, so a stored controller was not null and a failed
  // load adds no entry.
  if (!controller) throw engine::Error("{} has no MapAreaLocatorController", root->name);
  mapLocatorGroupDict[area.templateName] = controller;
}

engine::Ref<MapAreaLocatorController> LocatorLoader::GetLocatorGroup(const AreaData& area) const {
  const auto found = mapLocatorGroupDict.find(area.templateName);
  return found == mapLocatorGroupDict.end() ? nullptr : found->second;
}

engine::Ref<MapAreaLocatorController> LocatorLoader::Find(int areaNo) const {
  const AreaData* area = _areaDataManager->GetAreaByNo(areaNo);
  // An unknown number and an area without a loaded set both give null.
  return area ? GetLocatorGroup(*area) : nullptr;
}

std::vector<engine::Ref<MapLocatorGroupComponent>> LocatorLoader::GetLocatorGroupList(
    int areaNo, LocatorGroupTypes type) const {
  const auto controller = Find(areaNo);
  return controller ? controller->GetLocatorGroupList(type)
                    : std::vector<engine::Ref<MapLocatorGroupComponent>>();
}

engine::Ref<MapLocator> LocatorLoader::GetLocator(int areaNo, const std::string& name) const {
  const auto controller = Find(areaNo);
  if (!controller) throw engine::Error("Cannot find MapAreaLocatorController for area:{}", areaNo);
  return controller->GetLocator(name);
}

std::vector<engine::Ref<MapLocator>> LocatorLoader::GetLocators(int areaNo) const {
  const auto controller = Find(areaNo);
  if (!controller) {
    engine::Log::Error(fmt::format("Cannot find MapAreaLocatorController for area:{}", areaNo));
    return {};
  }
  return controller->GetLocators();
}

}  // namespace quimbrell
