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
constexpr float openSeconds = 0.15f;         // the box picked grows back to its size
constexpr float shrinkSeconds = 0.25f;       // the others shrink away, and at the close their rewards
constexpr float giftShownSeconds = 1;        // from the tap until the gift counts as shown
constexpr float otherRewardsSeconds = 1.3f;  // until the others show what they held
constexpr float otherRewardsScale = 0.67f;
constexpr float showAllSeconds = 0.5f;

}  // namespace

void DailyGiftBox::Fields(engine::Archive& a) {
  a("Box_Root", Box_Root);
  a("RectTransform", RectTransform);
  a("RewardArea", RewardArea);
  a("Button", Button);
  a("Animator", Animator);
}

void DailyGiftBox::Init(DailyGiftPopup* popup, int index) {
  owner = popup;
  Index = index;
  Button->onClick.Subscribe(this, [this] { OnPointerClick(); });
  if (!Animator) return;
  Animator->stateExited.Subscribe(this, [popup](const std::string& state) {
    if (state == "Enter") popup->GiftBoxEnterAnimationComplete();
    if (state == "Idle") popup->GiftBoxIdleAnimationComplete();
  });
  Play("Enter");
}

void DailyGiftBox::OnPointerClick() {
  if (Animator) Animator->SetSpeed(1);
  owner->OnGiftClick(Index);
}

void DailyGiftBox::GreyOut() { Button->SetInteractable(false); }

void DailyGiftBox::Play(const char* state) {
  if (Animator) Animator->Play(state);
}

void DailyGiftPopup::Fields(engine::Archive& a) {
  a("giftBoxes", giftBoxes);
  a("titleLabel", titleLabel);
  a("continueLabel", continueLabel);
}

void DailyGiftPopup::Events(engine::AnimationEvent& e) {
  e("PlayRewardsAreaEnterAnimation", [this] { PlayRewardsAreaEnterAnimation(); });
  e("PlayRewardsAreaExitAnimation", [this] { PlayRewardsAreaExitAnimation(); });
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
  if (pack) claimedPack = pack->Rewards;
  exchange->CommitExchanges(claimedPack, LogConstants::DAILY_GIFT_USE);
  // The claim, its timer and its rewards reach the disk together, so that a kill now pays it once.
  timers->Save();
  dataManager->SaveNow();
  alternativePacks = gifts->GetAlternativePacks(pack);

  for (std::size_t i = 0; i < giftBoxes.size(); ++i) {
    giftBoxes[i]->Init(this, static_cast<int>(i));
    giftBoxes[i]->RewardArea->node->SetActive(false);
  }
  if (!Data->Parameters.empty()) FlyBoxesFrom(Parameter<engine::Vec3>(0));
  isOpening = true;
}

void DailyGiftPopup::PlayShowAnimation(engine::Action<> callback) {
  BasePopup::PlayShowAnimation(engine::Guard(this, [this, callback]() mutable {
    OnEnterAnimationFinish();
    engine::CallOnce(callback);
  }));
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

// The box picked opens on the gift; the others, stopped, shrink away, and show later what they held.
void DailyGiftPopup::OnGiftClick(int index) {
  // Once a box is open, a tap on one is a tap on the popup: the gift lies over the box picked.
  if (isGiftOpened) return OnPointerClick();
  if (isOpening || isClosing || IsClosing()) return;
  isGiftOpened = true;
  _selectedIndex = index;
  soundManager->PlaySound("coin");

  std::size_t alternative = 0;
  for (std::size_t i = 0; i < giftBoxes.size(); ++i) {
    const engine::Ref<DailyGiftBox>& box = giftBoxes[i];
    const engine::Ref<engine::Node> shape = box->RectTransform ? box->RectTransform->node : box->Box_Root;
    if (static_cast<int>(i) == index) {
      box->RewardArea->Init(claimedPack, LogConstants::DAILY_GIFT_USE);
      box->RewardArea->node->SetActive(true);
      engine::tween::Scale(shape, engine::Vec3(1), openSeconds);
      box->Play("GiftExit");
      continue;
    }
    if (box->Animator) box->Animator->SetSpeed(0);
    // A box without an alternative stays closed.
    if (alternative >= alternativePacks.size()) continue;
    box->RewardArea->Init(alternativePacks[alternative++]->Rewards, LogConstants::DAILY_GIFT_USE);
    engine::tween::Scale(shape, engine::Vec3(0), shrinkSeconds);
  }
  if (const auto animator = node->Get<engine::Animator>()) animator->Play("GiftExit");
  titleLabel->SetLocalizationTextKey("ui.popup.dailygift.claimed.title");
  engine::tween::DelayedCall(this, giftShownSeconds, [this] { isGiftShown = true; });
  engine::tween::DelayedCall(this, otherRewardsSeconds, [this] { ShowOtherRewards(); });
}

// What the other boxes held, small and greyed, in place of the boxes.
void DailyGiftPopup::ShowOtherRewards() {
  std::size_t alternative = 0;
  for (std::size_t i = 0; i < giftBoxes.size(); ++i) {
    if (static_cast<int>(i) == _selectedIndex) continue;
    const engine::Ref<DailyGiftBox>& box = giftBoxes[i];
    if (alternative++ >= alternativePacks.size()) {
      box->GreyOut();
      continue;
    }
    box->Box_Root->SetActive(false);
    const engine::Ref<engine::Node> area = box->RewardArea->node;
    area->localScale = engine::Vec3(otherRewardsScale);
    area->SetActive(true);
    box->RewardArea->GreyOut();
    if (areRewardsAreasEntered) PlayRewardsAreaEnter(box);
  }
  isOtherRewardsShown = true;
  continueLabel->SetLocalizationTextKey("ui.tapToContinue");
}

void DailyGiftPopup::PlayRewardsAreaEnterAnimation() {
  areRewardsAreasEntered = true;
  for (const auto& box : giftBoxes) {
    if (box->RewardArea->node->IsActive()) PlayRewardsAreaEnter(box);
  }
}

void DailyGiftPopup::PlayRewardsAreaEnter(const engine::Ref<DailyGiftBox>& box) {
  if (std::ranges::count(enteredBoxes, box)) return;
  enteredBoxes.push_back(box);
  box->RewardArea->PlayStartAnimation();
}

// The picked rewards fly to the HUD, which grants them as they land.
void DailyGiftPopup::PlayRewardsAreaExitAnimation() {
  if (_selectedIndex < 0) return;
  for (std::size_t i = 0; i < giftBoxes.size(); ++i) {
    if (static_cast<int>(i) == _selectedIndex) {
      giftBoxes[i]->RewardArea->PlayEndAnimation();
    } else {
      giftBoxes[i]->Play("GiftExit");
    }
  }
}

void DailyGiftPopup::OnPointerClick() {
  if (isOpening || isClosing || IsClosing() || !isGiftOpened || !isGiftShown || !isOtherRewardsShown) return;
  for (std::size_t i = 0; i < giftBoxes.size(); ++i) {
    if (static_cast<int>(i) != _selectedIndex)
      engine::tween::Scale(giftBoxes[i]->RewardArea->node, engine::Vec3(0), shrinkSeconds);
  }
  isClosing = true;
  Close();
  // The manager outlives the popup, and the project's signal bus outlives the manager.
  engine::SignalBus* bus = &*signalBus;
  engine::tween::DelayedCall(gifts.GetRef(), showAllSeconds,
                             [bus] { bus->Fire(HudDisplaySignal::CreateShowAll(hudKey)); });
}

void DailyGiftPopup::OnClose() {
  BasePopup::OnClose();
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(hudKey);
  // Closed otherwise, as by a change of scene: the journal keeps the gift for the next start.
  if (!isClosing) signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
}

}  // namespace quimbrell
