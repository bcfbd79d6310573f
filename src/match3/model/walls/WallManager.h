#pragma once

#include <unordered_map>

#include "engine/content/Template.h"
#include "match3/model/walls/WallModel.h"

namespace Match3 {

class WallConnectorsController;
class WallController;
struct LevelModel;

// Walls stop pieces, swaps, jam and neighbour hits, but not matches. Only power-ups break them.
class WallManager : public engine::Component {
 public:
  static inline engine::Ref<WallManager> Instance;

  void Fields(engine::Archive& a) override;
  void InitLevel(const LevelModel& levelModel);
  void Clear();

  // Null when that edge has a wall already.
  WallModel* CreateWallModel(SquarePosition position, ObstacleType wallType);
  void CreateWallObjectFromModel(WallModel* wall);
  void CreateWall(SquarePosition position, ObstacleType wallType);

  // Between diagonal neighbours, when both ways round the corner are walled.
  bool IsWallBlockingBetween(SquarePosition primary, SquarePosition secondary) const;
  WallModel* GetWallBetween(SquarePosition primary, SquarePosition secondary) const;

  // All of these are harmless where no wall stands.
  void DecreaseWallBetween(SquarePosition primary, SquarePosition secondary);
  void TriggerAllWalls();  // that are in play
  void TriggerBaseWallPositions(SquarePosition center) { TriggerRing(center, 0); }
  void TriggerFirstRingWallPositions(SquarePosition center) { TriggerRing(center, 1); }
  void TriggerSecondRingWallPositions(SquarePosition center) { TriggerRing(center, 2); }
  void TriggerThirdRingWallPositions(SquarePosition center) { TriggerRing(center, 3); }
  void TriggerFourthRingWallPositions(SquarePosition center) { TriggerRing(center, 4); }

 private:
  void OnAwake() override { Instance = this; }
  void TriggerRing(SquarePosition center, int ring);
  void BreakWalls(const std::function<bool(const WallModel&)>& isHit);
  void UpdateConnectors(const WallModel& wall);

  engine::Ref<engine::Node> wallTransformRoot;
  std::shared_ptr<engine::Template> wallTemplate;
  engine::Ref<WallConnectorsController> wallConnectorsController;

  std::unordered_map<SquarePosition, WallModel*> wallModels;  // by edge
  engine::OrderedMap<WallModel*, engine::Ref<WallController>> wallControllers;
};

}  // namespace Match3
