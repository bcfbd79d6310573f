#pragma once

#include <map>

#include "engine/content/Template.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/obstacles/ObstacleModel.h"

namespace Match3 {

class ContainerController;
class GarlandBorderController;
class HoneyBordersController;
class JamBordersController;
class ObstacleController;
struct LevelModel;

// Creates obstacles with their views, and applies hits to them. The containers hold the obstacles.
class ObstacleManager : public engine::Component {
 public:
  static inline engine::Ref<ObstacleManager> Instance;

  void Fields(engine::Archive& a) override;
  void InitLevel(const LevelModel& levelModel);
  void Clear();

  // Null for None.
  ObstacleModel* CreateObstacleModel(SquareModel* square, ObstacleType obstacleType);
  // For a square none of whose obstacles has a view yet.
  void CreateObstacleObjectsFromModel(SquarePosition position);
  void CreateObstacleObjectFromModel(SquarePosition position, ObstacleModel* obstacleModel, bool borderCheck);
  void CreateObstacle(SquarePosition position, ObstacleType obstacleType);

  // The obstacle in front; null without one.
  ObstacleModel* GetPriorObstacle(SquarePosition position) const {
    return GetPriorObstacle(position.Square());
  }
  ObstacleModel* GetPriorObstacle(const SquareModel* square) const;
  engine::Ref<ObstacleController> GetPriorController(SquarePosition position) const;
  // The obstacles of that family that are in front on the squares in play, in the level's order.
  std::vector<engine::Ref<ObstacleController>> FindInFront(ObstacleType baseType) const;

  // Only for TriggerRouter, which asks the blocks first.
  TriggerResult DecreaseObstacleDurability(SquarePosition position, TriggerSource source, int sourceId,
                                           DropType sourceType);
  void RemoveObstacle(SquarePosition position);  // the one in front
  // In the container's stack, and as the key of its view. By container, since that may have fallen meanwhile.
  static void ReplaceObstacle(ContainerController& container, ObstacleModel* oldModel,
                              ObstacleModel* newModel);

  // The goal that destroying it counts for. Only the last stage of a family has one.
  static TargetType GetTargetTypeForObstacle(ObstacleType obstacleType);
  static bool IsHoney(ObstacleType type) { return GetBaseType(type) == ObstacleType::Honey1; }
  static bool IsGarland(ObstacleType type) { return GetBaseType(type) == ObstacleType::Garland1; }
  // A generator shows these as it emits them.
  static bool IsGeneratorType(ObstacleType type);

  engine::Ref<HoneyBordersController> honeyBordersController;
  engine::Ref<JamBordersController> jamBordersController;
  engine::Ref<GarlandBorderController> garlandBorderController;

 private:
  using TemplateRef = std::shared_ptr<engine::Template>;

  void OnAwake() override { Instance = this; }
  void Weaken(SquarePosition position, ObstacleModel* obstacle);
  TemplateRef GetObstacleTemplate(ObstacleType obstacleType, const SquareModel* square) const;

  std::map<ObstacleType, TemplateRef> templates;  // by base type, but for the single breadster
  TemplateRef boxOverPowerUpTemplate;
};

}  // namespace Match3
