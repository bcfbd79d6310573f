#pragma once

#include "match3/model/obstacles/ObstacleController.h"

namespace Match3 {

class CandleObstacleController : public ObstacleController {
 public:
  // The flame leans away from a passing firework.
  void AnimateFireworkShake(SquarePosition self, SquarePosition fireworkBasePosition, SquarePosition diffPos);

 private:
  void Animate(Callbacks callbacks) override;
};

}  // namespace Match3
