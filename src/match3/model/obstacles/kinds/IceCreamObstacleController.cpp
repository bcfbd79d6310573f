/*
 * Animates ice cream: a hit plays the tracked animation with a Collect state or a particle, and a
 * tap plays the click.
 */
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/rules/goals/TargetManager.h"

namespace Match3 {
namespace {

class IceCreamObstacleController : public ObstacleController {
  void Animate(Callbacks callbacks) override {
    AnimateTracked(std::move(callbacks));
    const TargetType goal = ObstacleManager::GetTargetTypeForObstacle(Type());
    // A stage without a goal, or a goal that CanAdd refuses, gets the particle instead of the
    // Collect state.
    if (goal != TargetType::None && TargetManager::Instance->CanAdd(goal)) {
      Play(StateName("Collect"));
    } else {
      SpawnParticle(StateName());
    }
  }

  bool OnTouch() override {
    AnimateClick();
    return true;
  }
};

ENGINE_COMPONENT(IceCreamObstacleController);

}  // namespace

}  // namespace Match3
