/*
 * Brings the drop and obstacle views in line with the model's stack of obstacles. Any single
 * obstacle can freeze or hide the drop, and hiding wins. SetModel must come before UpdateView,
 * which uses both pointers unchecked.
 */
#include "match3/view/pieces/ContainerView.h"

#include "match3/model/board/ContainerModel.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/DropController.h"

namespace Match3 {

ENGINE_COMPONENT(ContainerView);

void ContainerView::SetModel(ContainerModel* newModel, engine::Ref<ContainerController> newController) {
  model = newModel;
  controller = newController;
}

void ContainerView::UpdateView() {
  if (model->HasDrop() && controller->dropController) UpdateDrop();
  UpdateObstacles();
}

void ContainerView::UpdateDrop() {
  const engine::Ref<DropController> drop = controller->dropController;
  const bool isHalted = std::ranges::any_of(model->obstacles, &ObstacleModel::haltDropAnimation);
  drop->node->SetActive(true);
  if (isHalted) drop->FreezeAnimation();

  if (std::ranges::any_of(model->obstacles, &ObstacleModel::hideDrop)) {
    // Clear runs the pending completion now, so that no caller waits for a drop that is hidden.
    drop->Clear();
    drop->node->SetActive(false);
  } else if (!isHalted) {
    drop->ContinueIdle();
  }
}

void ContainerView::UpdateObstacles() {
  // A copy: freezing an obstacle completes its animation, which may change the stack.
  for (const ObstacleModel* obstacle : std::vector(model->obstacles)) {
    const engine::Ref<ObstacleController> view = controller->ControllerOf(obstacle);
    if (!view || !obstacle->haltAnimationWhenNotPrior) continue;
    // Only the top obstacle goes on idling; those below that ask for it are frozen.
    obstacle == model->GetPriorObstacle() ? view->ContinueIdle() : view->FreezeAnimation();
  }
}

}  // namespace Match3
