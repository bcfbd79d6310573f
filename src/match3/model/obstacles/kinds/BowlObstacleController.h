#pragma once

#include "match3/model/obstacles/ObstacleController.h"

namespace Match3 {

// A hit opens the bowl (Bowl2 to Bowl1). Unless another collects it, it closes after the following move.
class BowlObstacleController : public ObstacleController {
 public:
  void RegisterMove();

 private:
  void OnEnable() override;
  bool OnTouch() override;
  void Animate(Callbacks callbacks) override;

  void StartWaiting();
  engine::Routine CloseAtRest();
  engine::Routine CloseSoon();
  void CloseBowl();

  bool waiting = true;  // open, and the next move closes it
  int waitingStartFrame = 0;
  bool isClosePending = false;
};

}  // namespace Match3
