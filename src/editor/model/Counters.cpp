/*
 * Tallies obstacles by family and drops by type; the constructors enter every enum value at 0, and
 * an unknown key also reads as 0.
 */
#include "editor/model/Counters.h"

namespace Match3Editor {

ObstacleCountService::ObstacleCountService() {
  for (const Match3::ObstacleType type : engine::EnumValues<Match3::ObstacleType>())
    _obstacleCount[ToBaseValue(type)] = 0;
}

// Values 100 to 149 all give 101: for 120 it is 120 + 1 - 20.
int ObstacleCountService::ToBaseValue(Match3::ObstacleType type) {
  const int value = static_cast<int>(type);
  return value + 1 - value % 50;
}

int ObstacleCountService::GetCount(Match3::ObstacleType type) const {
  const auto found = _obstacleCount.find(ToBaseValue(type));
  return found == _obstacleCount.end() ? 0 : found->second;
}

DropCountService::DropCountService() {
  for (const Match3::DropType type : engine::EnumValues<Match3::DropType>()) _dropCount[type] = 0;
}

int DropCountService::GetCount(Match3::DropType type) const {
  const auto found = _dropCount.find(type);
  return found == _dropCount.end() ? 0 : found->second;
}

}  // namespace Match3Editor
