/*
 * Spawns a Destroy particle before the tracked animation of a hit, and a Tap particle before the
 * click animation of a tap.
 */
#include "match3/model/obstacles/ObstacleController.h"

namespace Match3 {
namespace {

class PopCornObstacleController : public ObstacleController {
  void Animate(Callbacks callbacks) override {
    SpawnParticle(StateName("Destroy"));
    AnimateTracked(std::move(callbacks));
  }

  bool OnTouch() override {
    SpawnParticle(StateName("Tap"));
    AnimateClick();
    return true;
  }
};

ENGINE_COMPONENT(PopCornObstacleController);

}  // namespace

}  // namespace Match3
