/*
 * Creates drop models and sets their flags from the type's group.
 */
#include "match3/model/drops/DropModel.h"

namespace Match3 {

bool DropModelFactory::CanCreate(DropType dropType) {
  return engine::IsDefined(dropType) && dropType != DropType::None && dropType != DropType::RandomColor;
}

DropModel* DropModelFactory::Create(DropType dropType) {
  if (!CanCreate(dropType)) return nullptr;
  DropModel* drop = LevelLife::Make<DropModel>();
  drop->type = dropType;
  // These assignments replace the struct's defaults. An almond or a teacup ends with all of them
  // false, allowShuffle and affectedByPowerUp included.
  drop->isMatchable = drop->allowShuffle = IsColor(dropType);
  drop->isPowerUp = IsPowerUp(dropType);
  drop->affectedByPowerUp = drop->allowRainbowSelection = IsColor(dropType) || IsPowerUp(dropType);
  return drop;
}

}  // namespace Match3
