#pragma once

#include "match3/model/obstacles/ObstacleController.h"

namespace Match3 {

class ChainObstacleController : public ObstacleController {
 public:
  // Also taps its square, even when it was a blast that shook it.
  void AnimateClick() override;

 private:
  bool OnTouch() override;
};

}  // namespace Match3
