#pragma once

namespace soak {

// What must hold on a resting board, when every move has been made at rest.
class Invariants {
 public:
  Invariants();  // before the first move

  // Throws at the first that is broken.
  void Check() const;

 private:
  void CheckGoalsAndMoves() const;

  bool goalIsAllJam = false;
  bool teacupStartedOnExit = false;
};

}  // namespace soak
