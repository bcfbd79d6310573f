#include "liveops/dailygift/DailyGiftPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharacterManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/sound/SoundManager.h"
#include "data/logs/LogConstants.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "economy/rewards/RewardsArea.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"
#include "liveops/dailygift/DailyGiftManager.h"

namespace quimbrell {

ENGINE_COMPONENT(DailyGiftBox);
ENGINE_COMPONENT(DailyGiftPopup);

namespace {
constexpr char hudKey[] = "DailyGiftPopup";
constexpr float revealSeconds = 1.3f;
}  // namespace

void DailyGiftBox::Fields(engine::Archive& a) {
  a("Box_Root", Box_Root);
  a("RewardArea", RewardArea);
  a("Greyed", Greyed);
  a("Button", Button);
  a("Animator", Animator);
}

void DailyGiftBox::Init(DailyGiftPopup* owner, int index) {
  Button->onClick.Subscribe(this, [owner, index] { owner->OnGiftClick(index); });
  if (!Animator) return;
  Animator->stateExited.Subscribe(this, [owner](const std::string& state) {
    if (state == "Enter") owner->GiftBoxEnterAnimationComplete();
    if (state == "Idle") owner->GiftBoxIdleAnimationComplete();
  });
  Play("Enter");
}

void DailyGiftBox::Play(const char* state) {
  if (Animator) Animator->Play(state);
}

void DailyGiftPopup::Fields(engine::Archive& a) {
  a("giftBoxes", giftBoxes);
  a("titleLabel", titleLabel);
  a("continueLabel", continueLabel);
}

void DailyGiftPopup::OnStart() {
  signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
  if (characters) {
    characters->HideCharacters(hudKey);
    isHolding = true;
  }
  titleLabel->SetLocalizationTextKey("ui.popup.dailygift.pick.title");
  continueLabel->SetLocalizationTextKey("ui.popup.dailygift.pick.info");

  // Claimed at once: a popup that never gets its tap still pays, from the journal, at the next start.
  const RewardPack* pack = gifts->OnClaim();
  if (pack) claimed = pack->Rewards;
  exchange->CommitExchanges(claimed, LogConstants::DAILY_GIFT_USE);
  // The claim, its timer and its rewards reach the disk together, so that a kill now pays it once.
  timers->Save();
  dataManager->SaveNow();
  alternativePacks = gifts->GetAlternativePacks(pack);

  for (std::size_t i = 0; i < giftBoxes.size(); ++i) {
    giftBoxes[i]->Init(this, static_cast<int>(i));
    giftBoxes[i]->RewardArea->node->SetActive(false);
    if (giftBoxes[i]->Greyed) giftBoxes[i]->Greyed->SetActive(false);
  }
  if (!Data->Parameters.empty()) FlyBoxesFrom(Parameter<engine::Vec3>(0));
}

// Each box starts at that point of the world and reaches its place in 0.5 s. The way is worked out anew on
// every step, in the box's own frame, so that it ends where the popup, still opening, puts the box.
void DailyGiftPopup::FlyBoxesFrom(engine::Vec3 start) {
  for (const auto& box : giftBoxes) {
    const engine::Ref<engine::Node> root = box->Box_Root;
    const engine::Vec3 home = root->localPosition;
    const auto place = [root, home, start](float left) {
      root->localPosition = home + (root->Parent()->ToLocal(start) - home) * left;
    };
    place(1);
    engine::tween::Value(this, 1, 0, 0.5f, place).SetEase(engine::Ease::OutSine);
  }
}

void DailyGiftPopup::GiftBoxEnterAnimationComplete() {
  if (--_waitingGiftIdles == 0 && !isGiftOpened) giftBoxes[_giftIdleAnimationIndex]->Play("Idle");
}

void DailyGiftPopup::GiftBoxIdleAnimationComplete() {
  if (isGiftOpened || giftBoxes.empty()) return;
  _giftIdleAnimationIndex = (_giftIdleAnimationIndex + 1) % static_cast<int>(giftBoxes.size());
  giftBoxes[_giftIdleAnimationIndex]->Play("Idle");
}

void DailyGiftPopup::OnGiftClick(int index) {
  if (IsClosing() || isGiftOpened) return;
  isGiftOpened = true;
  _selectedIndex = index;
  for (const auto& box : giftBoxes) box->Play("Rest");
  soundManager->PlaySound("coin");

  std::size_t alternative = 0;
  for (std::size_t i = 0; i < giftBoxes.size(); ++i) {
    const engine::Ref<DailyGiftBox>& box = giftBoxes[i];
    box->Box_Root->SetActive(false);
    if (static_cast<int>(i) == index) {
      box->RewardArea->Init(claimed, LogConstants::DAILY_GIFT_USE);
      box->RewardArea->node->SetActive(true);
      continue;
    }
    // What another box might have held is only shown.
    if (alternative < alternativePacks.size()) {
      box->RewardArea->Init(alternativePacks[alternative++]->Rewards, 0);
      box->RewardArea->node->SetActive(true);
    }
    if (box->Greyed) box->Greyed->SetActive(true);
  }
  titleLabel->SetLocalizationTextKey("ui.popup.dailygift.claimed.title");
  continueLabel->SetLocalizationTextKey("ui.tapToContinue");
  engine::tween::DelayedCall(this, revealSeconds, [this] { isOtherRewardsShown = true; });
}

void DailyGiftPopup::Finish() {
  if (IsClosing() || !isGiftOpened || !isOtherRewardsShown) return;
  // The picked rewards fly to the HUD, which grants them as they land.
  giftBoxes[_selectedIndex]->RewardArea->PlayEndAnimation();
  Close();
  // The manager outlives the popup, and the project's signal bus outlives the manager.
  engine::SignalBus* bus = &*signalBus;
  engine::tween::DelayedCall(gifts.GetRef(), 0.5f,
                             [bus] { bus->Fire(HudDisplaySignal::CreateShowAll(hudKey)); });
}

void DailyGiftPopup::OnClose() {
  BasePopup::OnClose();
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(hudKey);
  // Closed before its reveal, as by a scene change: the journal keeps the gift for the next start.
  if (!isOtherRewardsShown) signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
}

}  // namespace quimbrell
