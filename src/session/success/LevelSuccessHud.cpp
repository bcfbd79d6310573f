/*
 * Shows the number of lives or the sign for unlimited ones, along with a countdown, and redraws
 * them whenever the lives change.
 */
#include "session/success/LevelSuccessHud.h"

#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/TimeDifferenceUI.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_COMPONENT(LevelSuccessHud);

void LevelSuccessHud::Fields(engine::Archive& a) {
  a("InfiniteImage", InfiniteImage);
  a("Life", Life);
  a("Time", Time);
}

void LevelSuccessHud::OnStart() {
  lifeManager->OnLifeUpdate.Subscribe(this, &LevelSuccessHud::Refresh);
  // Draws the first state without waiting for an update.
  Refresh();
}

void LevelSuccessHud::Refresh() {
  const bool isUnlimited = unlimited->IsActive(UnlimitedType::Life);
  InfiniteImage->SetActive(isUnlimited);
  Life->node->SetActive(!isUnlimited);
  Life->SetText(std::to_string(lifeManager->GetLife()));

  // Full means that no life can be gained. Unlimited lives are ruled out first, as they show their
  // own countdown even when nothing can be gained.
  const bool isFull = !isUnlimited && lifeManager->GetMaxGainAmount() == 0;
  Time->node->Get<LocalizedLabelUI>()->SetLocalizationTextKey(isFull ? "full" : "cooldown");
  if (isFull) return Time->StopUpdater();
  Time->SetCountdown(isUnlimited ? unlimited->GetRemainingTime(UnlimitedType::Life)
                                 : lifeManager->GetNextUpdateRemainingTime(),
                     0.5f);
}

}  // namespace quimbrell
