/*
 * Holds an obstacle's model and sorting order, and for staged obstacles drives the animator from
 * the obstacle type.
 */
#include "match3/view/obstacles/ObstacleView.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "match3/model/obstacles/ObstacleModel.h"

namespace Match3 {

ENGINE_COMPONENT(ObstacleView);

void ObstacleView::Fields(engine::Archive& a) {
  a("defaultSpriteRenderer", defaultSpriteRenderer);
  a("baseSortingOrder", baseSortingOrder);
}

void ObstacleView::SetOrderLayer(int order) {
  if (defaultSpriteRenderer) defaultSpriteRenderer->sorting.order = order;
}

void StagedObstacleView::Fields(engine::Archive& a) {
  ObstacleView::Fields(a);
  a("animator", animator);
}

void StagedObstacleView::SetModel(ObstacleModel* model) {
  ObstacleView::SetModel(model);
  // Sets the parameter without choosing a state; SetObstacleType is what shows a stage.
  animator->SetInt("type", static_cast<int>(model->type));
}

void StagedObstacleView::SetObstacleType(ObstacleType type) {
  animator->SetEnabled(true);
  animator->SetInt("type", static_cast<int>(type));
  // Box3 plays "Box3Idle". Starting at 0 keeps equal neighbours in step, while a random start
  // spreads them out.
  animator->Play(engine::EnumName(type) + "Idle",
                 IdlesOutOfStep(type) ? engine::Random::Cosmetic().Value() : 0);
}

}  // namespace Match3
