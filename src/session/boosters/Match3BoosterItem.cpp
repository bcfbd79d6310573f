/*
 * Turns taps on a hammer's button into selecting it, putting it back, opening the shop or showing
 * when it unlocks. Each state change goes through ChangeState, which also tells the BoosterManager
 * whether this hammer is selected, so the button and the board agree.
 */
#include "session/boosters/Match3BoosterItem.h"

#include "engine/animation/Animator.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/tutorials/Match3TutorialManager.h"

namespace quimbrell {

using enum BoosterItemState;
using Match3::Match3TutorialManager;
using Match3::StateManager;

ENGINE_COMPONENT(Match3BoosterItem);
ENGINE_COMPONENT(HammerUIComponent);
ENGINE_COMPONENT(RainbowHammerUIComponent);

void Match3BoosterItem::SetType(BoosterType type) {
  boosterType = type;
  // Sets the state first, because the animation played next is looked up by that state's name.
  ResetView();
  buttonAnimator->Play(engine::EnumName(state));
  HideHint();
}

void Match3BoosterItem::ResetView() {
  ChangeState(IsUnlocked() ? Enabled : Disabled);
  UpdateView();
}

void Match3BoosterItem::ShowHint() {
  // A HideHint trigger that is still pending, such as the one from SetType, could otherwise hide
  // the new hint again.
  buttonAnimator->ResetTrigger("HideHint");
  buttonAnimator->SetTrigger("ShowHint");
}

void Match3BoosterItem::HideHint() { buttonAnimator->SetTrigger("HideHint"); }

void Match3BoosterItem::ChangeState(BoosterItemState next) {
  BoosterButton::ChangeState(next);
  if (boosterType == BoosterType::Hammer) Match3::BoosterManager::Instance->SetHammerSelection(IsSelected());
  if (boosterType == BoosterType::RainbowHammer)
    Match3::BoosterManager::Instance->SetRainbowHammerSelection(IsSelected());
}

void Match3BoosterItem::OnButtonClick() {
  if (state == Selected) {
    // During a tutorial a second tap leaves the hammer selected.
    if (!Match3TutorialManager::Instance->HasTutorial()) ChangeState(Enabled);
    return UpdateView();
  }
  if (state != Enabled) return ShowNotice(UnlockText("match3.ui.boosterUnlockAt."), engine::AxisX, 65, 65);
  // Checked after the deselection above, so a selected hammer can be put back even while the board
  // is locked.
  if (StateManager::Instance->IsUserActionsLocked()) return;

  if (amount > 0) {
    TrySelect();
  } else {
    OpenShop();
    StateManager::Instance->LockUserActions();  // until the shop closes
  }
  UpdateView();
}

void Match3BoosterItem::TrySelect() {
  Match3TutorialManager& tutorial = *Match3TutorialManager::Instance;
  if (!tutorial.IsBoosterSelectionAllowed()) return;

  // One hammer at a time.
  if (Match3::BoosterManager::Instance->IsAnyHammerSelected())
    Match3::BoosterManager::Instance->RefreshViews();
  // Follows the refresh, so that this selection is not reset along with the other hammer's.
  ChangeState(Selected);
  boosterType == BoosterType::Hammer ? tutorial.SendHammerSelectionAction()
                                     : tutorial.SendRainbowHammerSelectionAction();
}

}  // namespace quimbrell
