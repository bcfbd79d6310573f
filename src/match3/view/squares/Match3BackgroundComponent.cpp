/*
 * Disarms a selected hammer on a press and resets its button, so that selection and button change
 * together.
 */
#include "match3/view/squares/Match3BackgroundComponent.h"

#include "match3/rules/boosters/BoosterManager.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "session/boosters/Match3BoosterItem.h"

namespace Match3 {

ENGINE_COMPONENT(Match3BackgroundComponent);

void Match3BackgroundComponent::OnPointerDown(const engine::PointerEvent& event) {
  // During a tutorial an armed hammer stays armed.
  if (Match3TutorialManager::Instance->HasTutorial()) return;
  BoosterManager& boosters = *BoosterManager::Instance;
  if (boosters.IsHammerSelected()) {
    boosters.SetHammerSelection(false);
    boosters.HammerButton(BoosterType::Hammer)->ResetView();
  }
  // Checked apart from the first hammer, so one press would put both away.
  if (boosters.IsRainbowHammerSelected()) {
    boosters.SetRainbowHammerSelection(false);
    boosters.HammerButton(BoosterType::RainbowHammer)->ResetView();
  }
}

}  // namespace Match3
