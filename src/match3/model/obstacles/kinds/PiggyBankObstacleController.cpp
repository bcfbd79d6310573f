#include "match3/model/obstacles/ObstacleController.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/obstacles/ObstacleAnimationComponent.h"

namespace Match3 {
namespace {

class PiggyBankObstacleController : public ObstacleController {
  void Animate(Callbacks callbacks) override {
    SpawnParticle(StateName());
    AnimateRaised(std::move(callbacks));
    animationComponent.As<CoinGiverAnimationComponent>()->RegisterCoinTweenEvent(
        [this] { TargetManager::Instance->CreateCoinTween(node->Position(), CoinGiverType::PiggyBank); });
  }

  bool OnTouch() override {
    AnimateClick();
    return true;
  }
};

ENGINE_COMPONENT(PiggyBankObstacleController);

}  // namespace

}  // namespace Match3
