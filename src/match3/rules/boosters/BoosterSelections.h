#pragma once

#include "economy/ExchangeData.h"

namespace Match3 {

using quimbrell::BoosterType;

// The boosters chosen before a level, in the order they are placed.
class BoosterSelections {
 public:
  void Add(BoosterType type, bool isUnlimited) { selections.emplace(type, isUnlimited); }
  void Clear() { selections.clear(); }

  engine::OrderedMap<BoosterType, bool> selections;  // true for one that is free, and so not spent
};

namespace BoosterTypeExtensions {

constexpr quimbrell::UnlimitedType GetUnlimitedType(BoosterType type) {
  using quimbrell::UnlimitedType;
  switch (type) {
    case BoosterType::BombAndFirework:
      return UnlimitedType::BombAndFirework;
    case BoosterType::DoublePlanes:
      return UnlimitedType::DoublePlanes;
    case BoosterType::Rainbow:
      return UnlimitedType::Rainbow;
    default:
      return UnlimitedType::Invalid;
  }
}

}  // namespace BoosterTypeExtensions

}  // namespace Match3
