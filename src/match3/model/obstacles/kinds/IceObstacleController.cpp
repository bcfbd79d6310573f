#include "engine/scene/Pool.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/rules/goals/TargetManager.h"

namespace Match3 {
namespace {

// The ice over a gnome. It is in no container, so its square is neither locked nor emptied.
class IceObstacleController : public ObstacleController {
  void AnimateDestroy(SquarePosition position) override {
    const auto nearEnd = [] {
      GnomeManager::Instance->CheckGnomes();
      TargetManager& targets = *TargetManager::Instance;
      if (targets.IsTarget(TargetType::Biscuit)) targets.AddToTarget(TargetType::Biscuit, 1);
    };
    const auto onComplete = [position] {
      engine::Pool::Despawn(GnomeManager::Instance->GetIceObstacleObject(position));
      GnomeManager::Instance->RemoveIceObstacleObject(position);
    };
    Animate({.nearEnd = nearEnd, .onComplete = onComplete});
    GnomeManager::Instance->RemoveIceObstacle(position);
  }
};

ENGINE_COMPONENT(IceObstacleController);

}  // namespace

}  // namespace Match3
