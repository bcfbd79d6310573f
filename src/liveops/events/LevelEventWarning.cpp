#include "liveops/events/LevelEventWarning.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"
#include "liveops/events/OrangeEvent.h"
#include "liveops/events/WeeklyEventManager.h"

namespace quimbrell {

ENGINE_COMPONENT(LevelEventWarning);

void LevelEventWarning::Fields(engine::Archive& a) {
  a("streakWarning", streakWarning);
  a("orangeWarning", orangeWarning);
  a("orangeText", orangeText);
}

void LevelEventWarning::OnStart() {
  const bool losesStreak = events->IsStreakStaked() && events->StakedStreak() > 0;
  const bool isOrange = !events->IsEventActive(WeeklyEventType::DeliveryEvent) &&
                        events->IsEventActive(WeeklyEventType::OrangeEvent);
  const int earned = isOrange ? oranges->GetEarnedAmount() : 0;
  streakWarning->SetActive(losesStreak);
  orangeWarning->SetActive(earned > 0);
  if (earned > 0) orangeText->SetLocalizationTextKey("ui.popup.levelfail.orangewarning", {"Amount", earned});
  node->SetActive(losesStreak || earned > 0);
}

}  // namespace quimbrell
