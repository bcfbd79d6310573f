/*
 * Decides once, when the popup starts, which losses to warn about, by asking the event manager,
 * the orange helper and the result tracker, and fills in the amounts. A popup that does not wait
 * for leaving shows its warnings together at once. One that waits hides them and queues them in
 * unshown, from which ShowNext takes one per call until it answers false.
 */
#include "liveops/events/LevelEventWarning.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "liveops/events/OrangeEvent.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "session/progress/Match3ResultTracker.h"

namespace quimbrell {

ENGINE_COMPONENT(LevelEventWarning);

void LevelEventWarning::Fields(engine::Archive& a) {
  a("streakWarning", streakWarning);
  a("orangeWarning", orangeWarning);
  a("orangeText", orangeText);
  a("orangeAmount", orangeAmount);
  a("deliveryWarning", deliveryWarning);
  a("deliveryText", deliveryText);
  a("waitsForLeave", waitsForLeave);
}

void LevelEventWarning::OnStart() {
  const bool losesStreak = events->IsStreakStaked() && events->StakedStreak() > 0;
  // An active delivery event silences the orange warning, because
  // WeeklyEventManager::CommitLevelWin ignores oranges while one runs.
  const bool isOrange = !events->IsEventActive(WeeklyEventType::DeliveryEvent) &&
                        events->IsEventActive(WeeklyEventType::OrangeEvent);
  const int earned = isOrange ? oranges->GetEarnedAmount() : 0;
  const WeeklyEventInfo* delivery = events->GetEventInfo(WeeklyEventType::DeliveryEvent);
  // The bonus is at stake on try 1 alone; from try 2 on a win brings the normal reward instead.
  const bool losesBonus = deliveryWarning && delivery &&
                          events->IsEventActive(WeeklyEventType::DeliveryEvent) &&
                          Match3::TargetManager::Instance->isTargetExist && resultTracker->GetTryCount() == 1;
  streakWarning->SetActive(losesStreak);
  orangeWarning->SetActive(earned > 0);
  if (earned > 0) orangeText->SetReplacementList({"Amount", earned});
  if (orangeAmount) orangeAmount->SetText(fmt::format("+{}", earned));
  if (deliveryWarning) deliveryWarning->SetActive(losesBonus);
  if (losesBonus) deliveryText->SetReplacementList({"Amount", delivery->firstTryReward});
  if (!waitsForLeave) return node->SetActive(losesStreak || earned > 0 || losesBonus);

  for (const auto& loss : {deliveryWarning, orangeWarning, streakWarning}) {
    if (!loss || !loss->IsActiveSelf()) continue;
    unshown.push_back(loss);
    loss->SetActive(false);
  }
  node->SetActive(false);
}

bool LevelEventWarning::ShowNext() {
  if (unshown.empty()) return false;
  node->SetActive(true);
  unshown.front()->SetActive(true);
  unshown.erase(unshown.begin());
  return true;
}

}  // namespace quimbrell
