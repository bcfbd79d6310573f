#pragma once

#include "engine/scene/Component.h"
#include "match3/model/Vocabulary.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace Match3 {

class ObstacleModel;

// The look of an obstacle. Its controller decides what happens to it.
class ObstacleView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  virtual void SetModel(ObstacleModel* model) { obstacleModel = model; }
  virtual void SetObstacleType(ObstacleType type) {}
  virtual void SetOrderLayer(int order);

  engine::Ref<engine::SpriteRenderer> defaultSpriteRenderer;  // may be empty
  ObstacleModel* obstacleModel = nullptr;
  int baseSortingOrder = 0;  // the controller adds it to every order
};

// An obstacle that shows a stage by playing the state of that name: "Box3Idle". For the states that all
// stages share, the animator's parameter "type" holds the stage's number.
class StagedObstacleView : public ObstacleView {
 public:
  void Fields(engine::Archive& a) override;
  void SetModel(ObstacleModel* model) override;
  void SetObstacleType(ObstacleType type) override;

 private:
  // Neighbours that move while they rest should not do so in step.
  virtual bool IdlesOutOfStep(ObstacleType type) const { return false; }

  engine::Ref<engine::Animator> animator;
};

}  // namespace Match3
