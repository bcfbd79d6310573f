/*
 * Answers a touch on a box with the click animation and the box view's own click sound.
 */
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/view/obstacles/ObstacleViews.h"

namespace Match3 {
namespace {

class BoxObstacleController : public ObstacleController {
  bool OnTouch() override {
    AnimateClick();
    obstacleView.As<BoxObstacleView>()->PlayClickAudio();
    return true;
  }
};

ENGINE_COMPONENT(BoxObstacleController);

}  // namespace

}  // namespace Match3
