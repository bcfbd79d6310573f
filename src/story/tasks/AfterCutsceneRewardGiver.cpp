/*
 * Commits the rewards of tasks as they are added and keeps a copy in _rewards until GiveRewards
 * submits them, both under the same log reason.
 */
#include "story/tasks/AfterCutsceneRewardGiver.h"

#include "app/hud/HudController.h"
#include "data/logs/LogConstants.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(AfterCutsceneRewardGiver);

engine::Ref<AfterCutsceneRewardGiver> AfterCutsceneRewardGiver::Instance;

void AfterCutsceneRewardGiver::OnDestroy() {
  // Clears Instance only while it still points here, so a newer giver that has taken it over stays
  // registered.
  if (Instance.Get() == this) Instance = nullptr;
}

void AfterCutsceneRewardGiver::AddRewards(const std::vector<ExchangeData>& rewards) {
  exchangeManager->CommitExchanges(rewards, LogConstants::TASK_COLLECT_EARNING);
  _rewards.insert(_rewards.end(), rewards.begin(), rewards.end());
}

void AfterCutsceneRewardGiver::GiveRewards() {
  // The list is emptied before the loop starts, so a second call submits nothing twice.
  for (const ExchangeData& reward : std::exchange(_rewards, {})) {
    if (reward.Is(ScoreType::Coin) && reward.Value > 0 && hudController) hudController->PlayCoinAnimation();
    exchangeManager->SubmitExchange(reward, LogConstants::TASK_COLLECT_EARNING);
  }
}

void AfterCutsceneRewardGiver::DebugAddRewards() {
  if (Instance) Instance->AddRewards({ExchangeData::Of(ScoreType::Coin, 500)});
}

}  // namespace quimbrell
