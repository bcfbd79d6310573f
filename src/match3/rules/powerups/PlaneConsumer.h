#pragma once

#include <set>
#include <vector>

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

struct SquareModel;

// A plane blasts its neighbours as it takes off, then flies to the square that helps the goals most.
// How it chooses is in PlaneConsumerTarget.cpp.
class PlaneConsumer {
 public:
  void ConsumePlane(SquarePosition position);
  void ConsumePlaneFirework(DropType fireworkType, SquarePosition comboPosition);
  void ConsumePlaneBomb(SquarePosition comboPosition);
  void ConsumePlanePlane(SquarePosition primaryPosition, SquarePosition comboPosition);
  void Clear() { selectedPlaneTargets.clear(); }
  bool IsAnyTargetSelected() const { return !selectedPlaneTargets.empty(); }

  // What the take-off blasts.
  static std::vector<SquarePosition> GetPlaneTriggerPositions(SquarePosition position);
  static std::vector<SquarePosition> GetPlanePlaneTriggerPositions(SquarePosition position);

  // Any of the free squares with the best score; the start itself when none is free.
  SquarePosition GetTargetForPlane(SquarePosition position) const;
  static int GetTargetScoreForSquare(const SquareModel& square, bool hasCarpet);
  static int GetPlaneTargetScore(ObstacleType type);
  static int GetPlaneTargetScore(DropType type);
  // The teacups that a hit on the square would let fall.
  static int SearchCookie(SquarePosition position);

 private:
  void SinglePlane(SquarePosition position, std::vector<SquarePosition> positionsToRemove);
  void CarryPowerUp(SquarePosition position, DropType cargo);
  void SquadronPlane(SquarePosition position, bool hasCarpet);
  SquarePosition ClaimTarget(SquarePosition position);
  void Land(SquarePosition target, bool hasCarpet);

  std::set<int> selectedPlaneTargets;  // the hashes of the squares that planes are flying to
};

}  // namespace Match3
