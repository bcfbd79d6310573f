#include "match3/model/obstacles/ObstacleController.h"
#include "match3/view/obstacles/ObstacleViews.h"
#include "match3/view/pieces/ContainerController.h"

namespace Match3 {
namespace {

// The cube wobbles together with the drop inside it, so it is the container that animates.
class IceCubeObstacleController : public ObstacleController {
  void Animate(Callbacks callbacks) override {
    ObstacleController::Animate(std::move(callbacks));
    if (const auto container = CurrentContainer()) container->AnimateIceCubeBreak();
  }

  bool OnTouch() override {
    if (const auto container = CurrentContainer()) container->AnimateIceCubeFallStop();
    obstacleView.As<IceCubeObstacleView>()->PlayClickAudio();
    return true;
  }
};

ENGINE_COMPONENT(IceCubeObstacleController);

}  // namespace

}  // namespace Match3
