#pragma once

#include "match3/model/obstacles/ObstacleController.h"

namespace Match3 {

// Opens (Chest1) and closes (Chest2) with alternate moves. A hit while it is open empties it (Chest3).
class ChestObstacleController : public ObstacleController {
 public:
  void RegisterMove();

 private:
  void OnEnable() override { isChangePending = false; }
  bool OnTouch() override;
  void Animate(Callbacks callbacks) override;

  engine::Routine ChangeAtRest();
  void ChangeState(ObstacleType closingAs);

  bool isChangePending = false;
  int hitFrame = -1;
};

}  // namespace Match3
