#pragma once

#include <algorithm>
#include <array>

#include "economy/ExchangeData.h"

namespace quimbrell {

// The boosters that are chosen before a level, in the order they are placed. The others are the hammers.
inline constexpr std::array preLevelBoosters = {BoosterType::BombAndFirework, BoosterType::DoublePlanes,
                                                BoosterType::Rainbow};

constexpr bool IsPreLevelBooster(BoosterType type) { return std::ranges::count(preLevelBoosters, type) > 0; }

}  // namespace quimbrell
