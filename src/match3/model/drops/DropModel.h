#pragma once

#include "match3/model/Vocabulary.h"
#include "match3/model/level/LevelLife.h"

namespace Match3 {

// The piece in a container: a colour, a power-up, a teacup or an almond.
struct DropModel {
  // Only colours match, each its own.
  bool IsMatch(DropType dropType) const { return IsColor(type) && dropType == type; }
  bool IsMatch(const DropModel* other) const { return IsMatch(other->type); }

  int guid = IdGenerator::GetNewId();
  DropType type = DropType::None;
  bool isMatchable = false;
  bool isMovable = true;
  bool isSwapable = true;
  bool affectedByPowerUp = true;
  bool allowShuffle = true;
  bool allowRainbowSelection = false;
  bool isPowerUp = false;
  bool isCreatedByCombo = false;  // by a rainbow's combo
};

namespace DropModelFactory {

bool CanCreate(DropType dropType);
// Null for None, RandomColor and unknown numbers.
DropModel* Create(DropType dropType);

}  // namespace DropModelFactory

}  // namespace Match3
