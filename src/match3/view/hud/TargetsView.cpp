/*
 * Fills the panel with goal views or with a coin counter, clearing whatever was there before. Goal
 * views are also kept by type, for updates and lookups. The counter starts at the level's reward
 * and AddToCoinItem raises it, so SetCoinItemView has to come first: ClearPanel leaves
 * coinItemView null.
 */
#include "match3/view/hud/TargetsView.h"

#include "core/config/GameConfigurationManager.h"
#include "engine/Engine.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/ServiceProvider.h"
#include "match3/view/hud/CoinItemView.h"
#include "match3/view/hud/TargetView.h"

namespace Match3 {
namespace {

constexpr int LevelCoins = 50;
constexpr int HardLevelCoins = 100;

// Empty for what gives no coins.
std::string_view RewardKeyOf(CoinGiverType giver) {
  switch (giver) {
    case CoinGiverType::Bomb:
      return "CoinReward.Bomb";
    case CoinGiverType::FireworkHorizontal:
    case CoinGiverType::FireworkVertical:
      return "CoinReward.Firework";
    case CoinGiverType::Rainbow:
      return "CoinReward.Rainbow";
    case CoinGiverType::Plane:
      return "CoinReward.Plane";
    case CoinGiverType::PiggyBank:
      return "CoinReward.PiggyBank";
    case CoinGiverType::Chest:
      return "CoinReward.Chest";
  }
  return {};
}

// A replay pays as a normal level does, and so does a level without goals.
bool PaysAsHardLevel() {
  const auto& levels = ServiceProvider::Instance->levelManager;
  return TargetManager::Instance->isTargetExist && !levels->IsRandomMode() &&
         levels->IsHardLevel(levels->currentLevelNo, LevelType::Master);
}

}  // namespace

ENGINE_COMPONENT(TargetsView);

void TargetsView::Fields(engine::Archive& a) {
  a("targetViewTemplate", targetViewTemplate);
  a("coinItemTemplate", coinItemTemplate);
}

void TargetsView::SetTargetsView(const std::vector<std::shared_ptr<TargetModel>>& goals) {
  ClearPanel();
  for (const auto& goal : goals) {
    const auto view = engine::Instantiate<TargetView>(targetViewTemplate, node);
    view->SetTargetView(goal);
    // One view is kept per type, so the goals are taken to differ in type; a later one of the same
    // type would take over the entry.
    targetViews[goal->targetType] = view;
  }
}

void TargetsView::UpdateViews() {
  for (const auto& [type, view] : targetViews) view->UpdateView();
}

engine::Ref<TargetView> TargetsView::GetTargetViewFor(TargetType type) const {
  const auto found = targetViews.find(type);
  return found == targetViews.end() ? nullptr : found->second;
}

engine::Ref<TargetView> TargetsView::GetTargetViewFor(DropType type) const {
  // The cast relies on both enums giving the same number to the same kind of piece.
  return GetTargetViewFor(static_cast<TargetType>(type));
}

void TargetsView::SetCoinItemView() {
  ClearPanel();
  coinItemView = engine::Instantiate<CoinItemView>(coinItemTemplate, node);
  // Without goals the amount stays as the new view came with it.
  if (TargetManager::Instance->isTargetExist)
    coinItemView->amount = PaysAsHardLevel() ? HardLevelCoins : LevelCoins;
  extraCoinAmount = 0;
  coinItemView->UpdateView();
}

void TargetsView::AddToCoinItem(CoinGiverType giver) {
  const std::string_view key = RewardKeyOf(giver);
  // A giver without a key adds 0, and the multiplier leaves that at 0. With a configured reward of
  // 3 and a multiplier of 2, a hard level's counter goes from 100 to 106 and extraCoinAmount from
  // 0 to 6.
  int coins = key.empty() ? 0 : configuration->GetIntConfiguration(key, 1);
  if (PaysAsHardLevel()) coins *= configuration->GetIntConfiguration("CoinReward.HardLevelMultiplier", 2);
  extraCoinAmount += coins;
  coinItemView->amount += coins;
  coinItemView->UpdateView();
}

// The map and the counter reference are emptied too, since they would otherwise point at destroyed
// views.
void TargetsView::ClearPanel() {
  for (const auto& child : node->Children()) child->DestroyNow();
  targetViews.clear();
  coinItemView = nullptr;
}

}  // namespace Match3
