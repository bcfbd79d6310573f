#pragma once

#include "engine/scene/Component.h"
#include "match3/model/gravity/GravityPathSearcher.h"

namespace Match3 {

// Moves pieces into empty squares and wakes the spawn points. It does nothing by the frame: whoever empties
// a square asks for a check, and each fall checks its surroundings in turn until nothing can move.
class GravityManager : public engine::Component {
 public:
  static inline engine::Ref<GravityManager> Instance;

  void Init() { disableGravity = false; }

  // True when it set something moving.
  bool CheckSquareGravity(SquarePosition position);
  void CheckSquareGravities(const std::vector<SquarePosition>& positions);
  // Whether something will come straight down into the square.
  bool SearchTopSquare(SquarePosition position) const;

  void DisableGravity() { disableGravity = true; }
  void EnableGravity();  // and checks the whole level
  bool IsGravityEnabled() const { return !disableGravity; }

  void SetStable(SquarePosition position);
  void SetUnstable(SquarePosition position);
  bool IsStable(SquarePosition position) const;  // also for an empty or None square
  // Collects a teacup that stands uncovered on an exit, and says whether it did.
  bool CheckExitPoint(SquarePosition position);

 private:
  void OnAwake() override { Instance = this; }

  bool CheckEmptyGravity(SquarePosition position);
  bool CheckMovableGravity(SquarePosition position);
  void CheckHoles(const std::vector<SquarePosition>& spawnPoints, std::vector<SquarePosition> holes);
  void Fall(const GravityPath& path);
  void RefillBehind(SquarePosition from);

  bool disableGravity = false;
  GravityPathSearcher gravityPathSearcher;
};

}  // namespace Match3
