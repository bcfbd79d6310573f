/*
 * Loads the catalogue of routes and makes a butterfly for each one that fits the story's area.
 * WildlifeManager becomes ready only after WildlifeDataManager, but makes no animals until
 * InitializeWildlife is called. ShowWildlife and HideWildlife work on the list which that call
 * filled.
 */
#include "characters/wildlife/WildlifeManager.h"

#include "characters/seating/SeatingManager.h"
#include "characters/wildlife/WildlifeAI.h"
#include "engine/content/Template.h"

namespace quimbrell {

ENGINE_ASSET(WildlifeDataCollection);

namespace {

constexpr int everyArea = -1;
constexpr int alwaysArea = 4;  // its butterflies are there whatever the story's area

}  // namespace

void WildlifeWaypointData::Fields(engine::Archive& a) {
  a("x", x);
  a("y", y);
  a("z", z);
}

void WildlifeData::Fields(engine::Archive& a) {
  a("type", type);
  a("areaId", areaId);
  a("speed", speed);
  a("minWaitSeconds", minWaitSeconds);
  a("maxWaitSeconds", maxWaitSeconds);
  a("waypoints", waypoints);
}

// The saved name is "Route", not the field's name; the catalogue is read by it.
void WildlifeDataCollection::Fields(engine::Archive& a) { a("Route", wildlifeList); }

engine::Routine WildlifeDataManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine WildlifeDataManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

bool WildlifeManager::CanInitialize() const {
  return BaseManager::CanInitialize() && data && data->IsReady();
}

engine::Routine WildlifeManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

void WildlifeManager::Dispose() {
  BaseManager::Dispose();
  animals.clear();
}

void WildlifeManager::InitializeWildlife() {
  // Emptied before the check, so that a missing catalogue leaves no animals from an earlier call
  // in the list.
  animals.clear();
  if (!data || !data->GetCollection()) return;
  // Without a seating manager the first area counts as the active one.
  const int activeArea = seating ? seating->ActiveAreaNo() : 1;
  for (const WildlifeData& route : data->GetCollection()->wildlifeList) {
    // With area 2 active, routes of areas -1, 0, 1, 2 and 4 pass, and one of area 3 does not.
    if (!(activeArea >= route.areaId || route.areaId == everyArea || route.areaId == alwaysArea)) continue;
    if (route.type != WildlifeType::Butterfly) continue;
    // A route without a point has nowhere to put its butterfly.
    if (route.waypoints.empty()) continue;
    const auto animal = engine::Instantiate<WildlifeAI>(ButterflyTemplate);
    animal->Init(route);
    animals.push_back(animal);
  }
}

void WildlifeManager::ShowWildlife() {
  for (const auto& animal : animals) {
    if (animal) animal->Show();
  }
}

void WildlifeManager::HideWildlife() {
  for (const auto& animal : animals) {
    if (animal) animal->Hide();
  }
}

}  // namespace quimbrell
