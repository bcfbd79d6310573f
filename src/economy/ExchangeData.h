#pragma once

#include "engine/records/Archive.h"

namespace quimbrell {

// The numbers of these enums are in saves and logs.
ENGINE_ENUM(ExchangeType, None, Score, Booster, Food, Unlimited);
ENGINE_ENUM(ScoreType, Invalid, Coin, Star, Life, DeliveryPackage, Orange, Streak, StreakSeen);
ENGINE_ENUM(BoosterType, None, BombAndFirework, DoublePlanes, Rainbow, Hammer, RainbowHammer);
ENGINE_ENUM(UnlimitedType, Invalid, Life, Rainbow, BombAndFirework, DoublePlanes);

// One grant or cost.
struct ExchangeData {
  void Fields(engine::Archive& a) {
    a("t", Type);
    a("st", SubType);
    a("v", Value);
  }

  bool operator==(const ExchangeData&) const = default;

  ExchangeType Type = ExchangeType::None;
  int SubType = 0;  // a ScoreType, BoosterType or UnlimitedType, by Type
  int Value = 0;    // negative for a cost; seconds for Unlimited
};

}  // namespace quimbrell
