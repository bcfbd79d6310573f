#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/view/borders/GarlandBorderController.h"
#include "match3/view/obstacles/ObstacleViews.h"

namespace Match3 {
namespace {

void TriggerGarlandsAround(SquarePosition position) {
  for (const SquarePosition direction : SquarePosition::FourNeighbours) {
    ObstacleModel* neighbour = ObstacleManager::Instance->GetPriorObstacle(position + direction);
    if (!neighbour || !ObstacleManager::IsGarland(neighbour->type)) continue;
    neighbour->immediateDestroySignal = true;
    neighbour->durability = 1;
    neighbour->triggerDelay = 0;
    TriggerRouter::Trigger(position + direction, TriggerSource::PowerUp);
  }
}

// Destroying one garland pops the whole string, one after the other and whatever their stages.
class GarlandObstacleController : public ObstacleController {
  void Animate(Callbacks callbacks) override {
    // Decided now: a mere decrease that a pop cuts short must not set off its neighbours, or they could hit
    // this garland again while it is still in its container.
    const bool isPopped = obstacleModel->immediateDestroySignal;
    const bool spreads = isPopped || Type() == ObstacleType::Garland1;
    callbacks.nearEnd = [position = obstacleModel->position, spreads, nearEnd = callbacks.nearEnd] {
      ObstacleManager::Instance->garlandBorderController->UpdateBordersAt(position);
      nearEnd();
      if (spreads) TriggerGarlandsAround(position);
    };

    const std::string_view postfix = isPopped ? "Pop" : "";
    AnimateTracked(std::move(callbacks), postfix);
    SpawnParticle(StateName(postfix));
    obstacleView.As<GarlandObstacleView>()->PlayDestroyAudio();
  }

  bool OnTouch() override {
    AnimateClick();
    obstacleView.As<GarlandObstacleView>()->PlayClickAudio();
    return true;
  }
};

ENGINE_COMPONENT(GarlandObstacleController);

}  // namespace

}  // namespace Match3
