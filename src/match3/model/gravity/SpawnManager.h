#pragma once

#include <set>
#include <unordered_map>

#include "engine/content/Template.h"
#include "match3/model/board/SquareModel.h"

namespace Match3 {

class GeneratorController;
class PortalController;
struct DropSetModel;
struct LevelModel;
struct SpawnPatternItem;

// Brings pieces onto the board at spawn points, and through portals. Either way a piece is made in the
// square above its destination, and falls in like any other.
class SpawnManager : public engine::Component {
 public:
  static inline engine::Ref<SpawnManager> Instance;

  void Fields(engine::Archive& a) override;
  void Init(const LevelModel& levelModel);
  void Clear();

  // Also a portal's exit, unless its entry is blocked. Neither counts under a wall.
  bool IsSpawnPoint(SquarePosition pos) const;
  void ActSpawner(SquarePosition position);
  void DisableAllSpawners();
  void EnableAllSpawners();
  bool IsSpawnEnabled() const { return !disableSpawn; }
  bool IsSpawning() const;  // some spawn point is waiting to produce its next piece
  void SetAdditionalDropMode() { additionalDropMode = true; }
  // Spawning cannot replace a drop of this type, so nothing should take it away while the level lasts.
  bool IsLimitedDrop(DropType dropType) const;

  bool IsPortalInPoint(SquarePosition pos) const { return portalInDict.contains(pos); }
  bool IsPortalOutPoint(SquarePosition pos) const { return portalOutDict.contains(pos); }
  SquarePosition GetPortalInPointOf(SquarePosition exit) const { return portalOutDict.at(exit).otherEnd; }
  SquarePosition GetPortalOutPointOf(SquarePosition entry) const { return portalInDict.at(entry).otherEnd; }
  bool CanPassPortal(SquarePosition portalInPosition) const;
  bool ActPortal(SquarePosition portalInPosition);

 private:
  template <class T>
  using BySquare = std::unordered_map<SquarePosition, T>;
  struct PortalEnd {
    SquarePosition otherEnd;
    engine::Ref<PortalController> controller;
  };

  void OnAwake() override { Instance = this; }

  void AddSpawnPoint(SquareModel* square);
  engine::Routine KeepSpawning(SquarePosition position);
  bool Spawn(SquarePosition position);
  SpawnPatternItem ChooseItem(SpawnPatternModel& pattern) const;
  SpawnPatternItem ApplyLimits(SpawnPatternItem item) const;
  // False when the item comes to nothing, as in a level without colours.
  bool CreateContainerForSpawn(SquarePosition position, bool isGenerator, const SpawnPatternItem& item);
  void StopSpawning();

  float spawnDelay = 0.175f;  // between two pieces from one spawn point
  std::shared_ptr<engine::Template> generatorTemplate;
  std::shared_ptr<engine::Template> portalTemplate;
  engine::Ref<engine::Node> generatorTransformRoot;
  engine::Ref<engine::Node> portalTransformRoot;

  const DropSetModel* currentDropSet = nullptr;
  bool disableSpawn = false;
  bool additionalDropMode = false;
  std::vector<SquareModel*> spawnPoints;
  BySquare<engine::RoutineHandle> spawnRoutines;
  BySquare<PortalEnd> portalInDict;
  BySquare<PortalEnd> portalOutDict;
  BySquare<engine::Ref<GeneratorController>> generatorObjects;
  std::set<DropType> dropTypeLimitMap;  // what spawning can produce in this level
};

}  // namespace Match3
