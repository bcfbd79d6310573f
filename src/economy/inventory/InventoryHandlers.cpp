/*
 * Decides how much of a requested change the inventory stores. InventoryManager::Process first
 * asks IsValid, which refuses a change that would go below zero, then stores what Clamp gives, so
 * a gain over the limit is cut rather than refused. GetDiffType names the change for the log.
 */
#include "economy/inventory/InventoryHandlers.h"

#include "economy/lives/LifeManager.h"

namespace quimbrell {
namespace {

constexpr int maxStreak = 4;

// The sum is taken in 64 bits so that it cannot overflow before it is bounded: 3 lives and a gain
// of 4 under a limit of 5 give 5.
int BoundedSum(int amount, const ExchangeData& exchange, int limit = INT32_MAX) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{amount} + exchange.Value, 0, limit));
}

}  // namespace

bool IInventoryHandler::IsValid(int amount, const ExchangeData& exchange, int, int) const {
  return std::int64_t{amount} + exchange.Value >= 0;
}

DiffConstants ScoreInventoryHandler::GetDiffType(int subType) const {
  static const std::map<ScoreType, DiffConstants> diffTypes = {
      {ScoreType::Coin, DiffConstants::Coin},
      {ScoreType::Star, DiffConstants::Star},
      {ScoreType::Life, DiffConstants::Hearth},
      {ScoreType::DeliveryPackage, DiffConstants::DeliveryPackage},
      {ScoreType::Orange, DiffConstants::Orange},
      {ScoreType::Streak, DiffConstants::Streak}};
  const auto found = diffTypes.find(static_cast<ScoreType>(subType));
  // StreakSeen is not in the map, so a change to it is logged as None.
  return found == diffTypes.end() ? DiffConstants::None : found->second;
}

int ScoreInventoryHandler::Clamp(int amount, const ExchangeData& exchange, int, int) const {
  if (exchange.Is(ScoreType::Life)) return BoundedSum(amount, exchange, LifeManager::MaxLife);
  if (exchange.Is(ScoreType::Streak) || exchange.Is(ScoreType::StreakSeen))
    return BoundedSum(amount, exchange, maxStreak);
  return BoundedSum(amount, exchange);
}

int BoosterInventoryHandler::Clamp(int amount, const ExchangeData& exchange, int, int) const {
  const auto booster = static_cast<BoosterType>(exchange.SubType);
  // Relies on the order of BoosterType: whatever lies between these two is capped, so 98 and a
  // gain of 5 give 99.
  const bool isCapped = booster >= BoosterType::BombAndFirework && booster <= BoosterType::Rainbow;
  return isCapped ? BoundedSum(amount, exchange, maxCount) : BoundedSum(amount, exchange);
}

}  // namespace quimbrell
