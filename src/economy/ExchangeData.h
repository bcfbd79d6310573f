#pragma once

#include "engine/records/Archive.h"

namespace quimbrell {

// The numbers of these enums are in saves and logs.
ENGINE_ENUM(ExchangeType, None, Score, Booster, Food, Unlimited);
ENGINE_ENUM(ScoreType, Invalid, Coin, Star, Life, DeliveryPackage, Orange, Streak, StreakSeen);
ENGINE_ENUM(BoosterType, None, BombAndFirework, DoublePlanes, Rainbow, Hammer, RainbowHammer);
ENGINE_ENUM(UnlimitedType, Invalid, Life, Rainbow, BombAndFirework, DoublePlanes);

// What a difference log entry counts.
ENGINE_ENUM(DiffConstants, None, Coin, Hearth, Star, Level, Booster, DeliveryPackage, Orange, UnlimitedLife,
            UnlimitedRainbow, UnlimitedBombAndFirework, UnlimitedDoublePlanes, TournamentScore, Streak);

// One grant or cost: ExchangeData::Of(ScoreType::Coin, -300).
struct ExchangeData {
  static ExchangeData Of(ScoreType score, int value) {
    return {ExchangeType::Score, static_cast<int>(score), value};
  }
  static ExchangeData Of(BoosterType booster, int value) {
    return {ExchangeType::Booster, static_cast<int>(booster), value};
  }
  static ExchangeData Of(UnlimitedType item, int seconds) {
    return {ExchangeType::Unlimited, static_cast<int>(item), seconds};
  }

  // Whether it concerns that score, booster or unlimited item.
  bool Is(auto kind) const { return *this == Of(kind, Value); }

  std::string ExchangeToString() const {
    return fmt::format("Type : {} / SubType : {} / Value : {}", engine::EnumName(Type), SubType, Value);
  }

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
