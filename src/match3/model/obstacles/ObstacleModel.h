#pragma once

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

// What stands on a square over or instead of its drop. Its type never changes: a hit that it survives
// replaces it by a new model of `decreasedType`. ObstacleModelFactory holds the values for every type.
class ObstacleModel {
 public:
  // Whether this kind, as it stands now, takes hits of that source. The hammer does not ask.
  bool CheckTriggerSource(TriggerSource source) const;
  // It was made or hit less than `triggerDelay` ago.
  bool IsRecovering() const;

  int guid = 0;
  ObstacleType type = ObstacleType::None;
  ObstacleType decreasedType = ObstacleType::None;
  SquarePosition position;  // where it was made
  int durability = 1;       // at 1, a hit removes it
  int priority = 0;         // the highest of a stack is in front
  float triggerDelay = 0.5f;
  float lastHitTime = 0;
  unsigned acceptedSources = 0;  // a bit for each TriggerSource

  bool isStatic = false;  // it does not pass portals
  bool isMovable = false;
  bool isSwapable = false;
  bool allowMatch = false;  // of the drop under it
  bool allowRainbowSelection = false;
  bool blockFirework = false;
  bool hideDrop = false;
  bool hideGnome = false;
  bool haltAnimationWhenNotPrior = false;
  bool haltDropAnimation = false;
  bool enableCumulativeLayerOrderBL2TR = false;  // drawn in order from bottom left to top right
  bool enableCumulativeLayerOrderTL2BR = false;
  bool allowCarpetSpread = false;

  bool immediateDestroySignal = false;  // a garland that its neighbour has set off
  bool canChangeState = true;           // a chest that has not been hit in this move
};

}  // namespace Match3
