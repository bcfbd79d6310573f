/*
 * Shows how long the unlimited lives will last and hands them over on a tap. Claim sends a copy of
 * the life picture to the HUD, and Land, at the end of its flight, grants the reward and closes
 * the popup. The characters are hidden meanwhile under HoldKey.
 */
#include "liveops/comeback/ComebackPopup.h"

#include "characters/character/CharacterManager.h"
#include "core/localization/time/TimeSpanUI.h"
#include "core/tweens/TweenExtansions.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/comeback/ComebackManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ComebackPopup);

namespace {
constexpr char targetName[] = "LifeRewardTarget";  // on the HUD's life counter
}  // namespace

void ComebackPopup::Fields(engine::Archive& a) {
  a("DurationTimeSpanUI", DurationTimeSpanUI);
  a("ClaimButton", ClaimButton);
  a("flyingLifeTemplate", flyingLifeTemplate);
  a("AnimationDuration", AnimationDuration);
}

void ComebackPopup::OnStart() {
  DurationTimeSpanUI->SetTimeSpan(engine::FromSeconds(comeback->LifeDurationMinutes() * 60.0));
  // The character manager is optional; isHolding notes that there is something to undo at the
  // close.
  if (characters) {
    characters->HideCharacters(HoldKey);
    isHolding = true;
  }
  OnTap(ClaimButton, &ComebackPopup::Claim);
}

void ComebackPopup::Claim() {
  // Blocks a second tap during the flight, which would start another one and grant the lives
  // twice.
  ClaimButton->SetInteractable(false);
  const engine::Ref<engine::Node> target = engine::Scenes::FindNode(targetName);
  // Without a life counter in the scene there is nowhere to fly, so the reward is granted at once.
  if (!target) return Land();

  flyingLife = engine::Instantiate(flyingLifeTemplate, node);
  flyingLife->SetPosition(ClaimButton->node->Position());
  DOJumpVertical(flyingLife, target->Position(), 1, 1, AnimationDuration).OnComplete(this, [this] {
    Land();
  });
}

void ComebackPopup::OnEscapePressed() {
  if (!flyingLife) BasePopup::OnEscapePressed();  // the lives are on their way
}

void ComebackPopup::Land() {
  comeback->GiveReward();
  if (flyingLife) flyingLife->Destroy();
  Close();
}

// However it closes (claimed, or the back key), the characters come back exactly once.
void ComebackPopup::OnClose() {
  BasePopup::OnClose();
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(HoldKey);
}

}  // namespace quimbrell
