/*
 * Drives one booster button of the entry popup. Taps and refreshes change the state and then
 * redraw, and both steps ask again whether the booster is unlimited, as that can end while the
 * popup is open. A tutorial waits in a callback, which also decides whether the arrow is shown.
 */
#include "session/entry/LevelEnterBoosterItem.h"

#include "core/localization/LocalizationManager.h"
#include "core/localization/time/SimpleTimeUI.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"
#include "match3/model/level/LevelManager.h"

namespace quimbrell {

using enum BoosterItemState;
using Match3::BoosterTypeExtensions::GetUnlimitedType;

ENGINE_COMPONENT(LevelEnterBoosterItem);

void LevelEnterBoosterItem::Fields(engine::Archive& a) {
  BoosterButton::Fields(a);
  a("tutorialArrow", tutorialArrow);
  a("timeArea", timeArea);
  a("unlimitedRemainingTime", unlimitedRemainingTime);
}

void LevelEnterBoosterItem::SetType(BoosterType type) {
  boosterType = type;
  // Kept in a field because a later tap needs it to tell a booster the level forbids from one not
  // unlocked yet.
  isBoosterDisabled =
      levelManager->IsBoosterDisabled(type, levelManager->GetLevelToLoad(), Match3::LevelType::Master);
  Show(IsUnlocked() && !isBoosterDisabled ? Enabled : Disabled);
}

void LevelEnterBoosterItem::PreSelect() { Show(Selected); }

bool LevelEnterBoosterItem::IsUnlimited() const { return unlimited->IsActive(GetUnlimitedType(boosterType)); }

void LevelEnterBoosterItem::SetTutorialMode(engine::Action<> onComplete) {
  tutorialCompleteCallback = std::move(onComplete);
  UpdateView();
}

void LevelEnterBoosterItem::OnButtonClick() {
  // An unlimited booster joins the level anyway, so there is nothing to choose.
  if (IsUnlimited()) return;
  if (state == Selected) return Show(Enabled);
  if (state != Enabled) {
    const std::string reason = isBoosterDisabled
                                   ? localization->GetLocalizedString("ui.popup.levelenter.booster.disabled")
                                   : UnlockText("ui.popup.levelenter.boosterUnlockAt.");
    return ShowNotice(reason, engine::AxisY, 110, 100);
  }

  amount > 0 ? ChangeState(Selected) : OpenShop();
  // Runs before the redraw, which hides the arrow once no callback is waiting.
  engine::CallOnce(tutorialCompleteCallback);
  UpdateView();
}

void LevelEnterBoosterItem::Show(BoosterItemState next) {
  ChangeState(next);
  UpdateView();
}

void LevelEnterBoosterItem::ChangeState(BoosterItemState next) {
  BoosterButton::ChangeState(next);
  buttonAnimator->SetBool("state-enabled", true);
  // Read again on each change, which is why RefreshAfterUnlimitedFinish shows the same state once
  // more.
  buttonAnimator->SetBool("unlimited", IsUnlimited());
}

void LevelEnterBoosterItem::UpdateView() {
  BoosterButton::UpdateView();
  // With an amount of 0 there is no arrow, although a tap that opens the shop still ends the
  // tutorial.
  ShowArrow(tutorialArrow, tutorialCompleteCallback && state == Enabled && amount > 0 && !IsUnlimited());
  timeArea->SetActive(IsUnlimited());
  if (!IsUnlimited()) return;

  unlimitedRemainingTime->Set(unlimited->GetRemainingTime(GetUnlimitedType(boosterType)));
  // Comes after the base class's update, so the amount stays hidden while the time is shown.
  amountAnimator->Play("HideAll");
}

}  // namespace quimbrell
