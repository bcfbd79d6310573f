/*
 * Drives the state, badge and notice of a booster button, while a subclass decides what a click
 * does. ChangeState stores the state and passes it to the button's animator; UpdateView then draws
 * the badge from that state and the inventory. Inventory events and OnEnable both lead to
 * RefreshAfterBuy, which animates a changed count through CountUp. The field `amount` links these
 * paths: it holds the number last shown, and comparing it with the inventory tells whether there
 * is anything to animate.
 */
#include "session/boosters/BoosterButton.h"

#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/PopupManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"
#include "match3/view/sound/Match3SoundComponent.h"
#include "session/boosters/BoosterShopPopup.h"

namespace quimbrell {

using enum BoosterItemState;

namespace {

constexpr float countStepSeconds = 0.25f;
// Stands in when the configuration has no unlock level, so the text then names level 50000. It
// affects the text alone, since IsUnlocked asks the unlock manager.
constexpr int neverUnlocked = 50000;

}  // namespace

void BoosterButton::Fields(engine::Archive& a) {
  a("button", button);
  a("buttonAnimator", buttonAnimator);
  a("amountAnimator", amountAnimator);
  a("boosterCountText", boosterCountText);
  a("notUnlockedText", notUnlockedText);
  a("amountIncreaseSound", amountIncreaseSound);
}

void BoosterButton::OnAwake() {
  button->onClick.Subscribe(this, &BoosterButton::OnButtonClick);
  // A pack from the bank may bring some while the button shows. Those spent are shown by whoever spends them.
  inventory->OnInventoryProcess.Subscribe(this, [this](const ExchangeData&) {
    // Only a rise counts: with 3 shown and 2 now held, nothing happens here.
    if (boosterType != BoosterType::None && inventory->GetValue(boosterType) > amount) RefreshAfterBuy();
  });
}

bool BoosterButton::IsUnlocked() const {
  return unlockManager->IsUnlocked(UnlockType::Booster, static_cast<int>(boosterType));
}

void BoosterButton::OpenShop() { popupManager->Show<BoosterShopPopup>()->Init(boosterType); }

// With None or Disabled as the state, "state-selected" and "state-enabled" are both false. The
// badge is left alone, so a caller that changes the state has to call UpdateView as well.
void BoosterButton::ChangeState(BoosterItemState next) {
  state = next;
  buttonAnimator->SetBool("state-enabled", state == Enabled);
  buttonAnimator->SetBool("state-disabled", state == Disabled);
  buttonAnimator->SetBool("state-selected", state == Selected);
  buttonAnimator->SetInt("amount", inventory->GetValue(boosterType));
}

void BoosterButton::UpdateView() {
  StopAllRoutines();  // a count-up would go on writing over it
  amount = inventory->GetValue(boosterType);
  boosterCountText->SetText(std::to_string(amount));
  // An enabled button with none left shows a plus in place of "0".
  if (state == Enabled) return amountAnimator->Play(amount > 0 ? "ShowAmount" : "ShowPlus");
  amountAnimator->Play(state == Selected ? "ShowCheck" : "HideAll");
}

// Catches up on changes that came while the button was hidden. On a button that has no state yet
// it does nothing, because RefreshAfterBuy requires Enabled.
void BoosterButton::OnEnable() { RefreshAfterBuy(); }

void BoosterButton::RefreshAfterBuy() {
  // A hidden button, as the bar is once a level has ended, counts up when it shows again.
  if (!node->IsActive() || state != Enabled || amount == inventory->GetValue(boosterType)) return;
  StopAllRoutines();
  Run(CountUp());
}

engine::Routine BoosterButton::CountUp() {
  // The new number is stored before the count starts, so another inventory event during the count
  // finds no rise and does not restart it.
  const int old = std::exchange(amount, inventory->GetValue(boosterType));
  amountAnimator->Play("ShowAmount");
  ChangeState(Enabled);
  co_await ShowCount(boosterCountText, amountIncreaseSound, old, amount);
  // This stops the button's routines, the present one among them, so it has to stay the last step.
  UpdateView();
}

engine::Routine BoosterButton::ShowCount(engine::Ref<engine::Label> label,
                                         engine::Ref<Match3::Match3SoundComponent> sound, int from, int to) {
  // From 2 to 5 the label shows 2, 3, 4 and 5 for a quarter of a second each, with three sounds.
  // If `to` is below `from`, nothing is shown, and the caller's UpdateView writes the number.
  for (int shown = from; shown <= to; ++shown) {
    label->SetText(std::to_string(shown));
    if (shown > from) sound->PlayAudio();
    co_await engine::Seconds(countStepSeconds);
  }
}

std::string BoosterButton::UnlockText(const std::string& keyPrefix) const {
  const std::string name = engine::EnumName(boosterType);
  const int level = configuration->GetIntConfiguration("UnlockLevel.Booster." + name, neverUnlocked);
  return localization->GetLocalizedString(keyPrefix + name, {"Level", level});
}

void BoosterButton::ShowNotice(const std::string& text, engine::Axes axis, float peak, float rest) {
  namespace tween = engine::tween;
  // A second tap during the 1.5 seconds of the sequence is dropped, so it neither restarts the
  // motion nor changes the text.
  if (notUnlockedTextSequence.IsActive()) return;

  const engine::Ref<engine::CanvasGroup> notice = notUnlockedText->node->GetInParent<engine::CanvasGroup>();
  notUnlockedText->SetText(text);
  notice->node->SetActive(true);
  notice->rect->SetAnchoredPosition({0, 0});
  notice->node->localScale = engine::Vec3(0.75f);
  notice->alpha = 0;
  notUnlockedTextSequence =
      engine::Sequence(this)
          .Append(tween::AnchoredMove(notice->rect, engine::Vec2(peak), 0.5f, axis)
                      .SetEase(engine::Ease::OutBack))
          .Join(tween::Scale(notice->node, engine::Vec3(1), 0.5f).SetEase(engine::Ease::OutBack))
          .Join(tween::Fade(notice, 1, 0.5f).SetEase(engine::Ease::OutBack))
          .Append(tween::AnchoredMove(notice->rect, engine::Vec2(rest), 1, axis))
          .OnComplete(this, [notice] { notice->node->SetActive(false); });
}

void BoosterButton::ShowArrow(engine::Ref<engine::RectTransform> arrow, bool isShown) {
  // The bob never ends by itself, so the old one goes first, whether the arrow is about to show or
  // to hide.
  engine::tween::Kill(arrow->node);
  arrow->node->SetActive(isShown);
  if (!isShown) return;

  arrow->SetAnchoredPosition({0, 0});
  engine::tween::AnchoredMove(arrow, {0, -25}, 0.5f, engine::AxisY)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace quimbrell
