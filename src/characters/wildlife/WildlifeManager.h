/*
 * Declares the route records as they are read from the catalogue, the manager that loads them and
 * the manager that makes butterflies from them. The second depends on the first and holds the
 * animals for as long as they are to be shown or hidden.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/managers/BaseManager.h"
#include "engine/content/Asset.h"

namespace quimbrell {

class SeatingManager;
class WildlifeAI;

ENGINE_ENUM(WildlifeType, None, Butterfly);

struct WildlifeWaypointData {
  void Fields(engine::Archive& a);
  float x = 0, y = 0, z = 0;
};

// A route of the catalogue "Wildlife".
struct WildlifeData {
  void Fields(engine::Archive& a);

  // A route that names no type stays None and gets no animal.
  WildlifeType type = WildlifeType::None;
  int areaId = -1;  // -1: any area
  // Distance per second along the straight line between two points; at 0 or below a leg takes no
  // time.
  float speed = 1;
  float minWaitSeconds = 1;
  float maxWaitSeconds = 3;
  // Flown in this order as a loop, from a random start.
  std::vector<WildlifeWaypointData> waypoints;
};

class WildlifeDataCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  std::vector<WildlifeData> wildlifeList;
};

class WildlifeDataManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "Wildlife";
  const std::shared_ptr<WildlifeDataCollection>& GetCollection() const { return collection; }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  // Filled while assets preload, so it is null before that.
  std::shared_ptr<WildlifeDataCollection> collection;
};

// The butterflies of the reached areas, made once a main scene.
class WildlifeManager : public BaseManager {
 public:
  static constexpr char ButterflyTemplate[] = "Characters/Butterfly";

  void InitializeWildlife();
  void ShowWildlife();
  void HideWildlife();
  const std::vector<engine::Ref<WildlifeAI>>& Animals() const { return animals; }

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void Dispose() override;

  engine::Inject<WildlifeDataManager> data;
  engine::InjectOptional<SeatingManager> seating;
  std::vector<engine::Ref<WildlifeAI>> animals;
};

}  // namespace quimbrell
