/*
 * Spawns the particle of the current state on a hit, then leaves the callbacks to
 * AnimateGivingCoin with the piggy bank as giver; a tap plays the click.
 */
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/rules/goals/TargetManager.h"

namespace Match3 {
namespace {

class PiggyBankObstacleController : public ObstacleController {
  void Animate(Callbacks callbacks) override {
    SpawnParticle(StateName());
    AnimateGivingCoin(std::move(callbacks), CoinGiverType::PiggyBank, true);
  }

  bool OnTouch() override {
    AnimateClick();
    return true;
  }
};

ENGINE_COMPONENT(PiggyBankObstacleController);

}  // namespace

}  // namespace Match3
