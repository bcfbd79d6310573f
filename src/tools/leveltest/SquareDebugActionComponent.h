#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

struct SquareModel;

// Applies the debug menu's action mode to its square when the square is tapped: places, replaces or erases
// pieces so that a developer can set a board up by hand. The square's collider takes taps only while the mode
// is not Swap.
class SquareDebugActionComponent : public engine::Component {
 public:
  void SetSquare(SquareModel* square) { model = square; }
  // Returns whether the tap was the debug action's.
  bool ApplyAction();
  void ClearSquare();

 private:
  void Replace(bool onlyAnObstacle);
  void EraseDrop();

  SquareModel* model = nullptr;
  int randomDropIndex = 0;
};

}  // namespace Match3
