/*
 * Answers a touch on a coconut with the click animation and the coconut view's own click sound.
 */
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/view/obstacles/ObstacleViews.h"

namespace Match3 {
namespace {

class CoconutObstacleController : public ObstacleController {
  bool OnTouch() override {
    AnimateClick();
    obstacleView.As<CoconutObstacleView>()->PlayClickAudio();
    return true;
  }
};

ENGINE_COMPONENT(CoconutObstacleController);

}  // namespace

}  // namespace Match3
