#pragma once

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Animator;
class RectTransform;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class CharacterManager;
class DailyGiftManager;
class DailyGiftPopup;
class DataManager;
class ExchangeManager;
class TimeManager;
class LocalizedLabelUI;
class RewardsArea;
struct RewardPack;

// One of the three boxes; whichever is tapped holds the gift that was drawn.
class DailyGiftBox : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(DailyGiftPopup* owner, int index);
  void Play(const char* state);
  void OnPointerClick();  // its button
  void GreyOut();         // a closed box that held nothing else to show

  engine::Ref<engine::Node> Box_Root;                // the closed box
  engine::Ref<engine::RectTransform> RectTransform;  // what grows as it opens, or shrinks away
  engine::Ref<RewardsArea> RewardArea;
  engine::Ref<engine::Animator> Animator;  // of the closed box: "Enter", "Idle" now and then, "GiftExit"

 private:
  engine::Ref<engine::Button> Button;
  engine::Ref<DailyGiftPopup> owner;
  int Index = 0;  // in the owner's boxes
};

// Three closed boxes. The gift was claimed as the popup opened; the box picked shows it, the others, greyed,
// what they might have held. A tap closes it once both are shown.
class DailyGiftPopup : public BasePopup, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void PlayShowAnimation(engine::Action<> callback) override;
  void OnGiftClick(int index);
  void OnPointerClick(const engine::PointerEvent&) override { OnPointerClick(); }
  void OnOutsideClick() override { OnPointerClick(); }
  void OnEscapePressed() override { OnPointerClick(); }
  void OnEnterAnimationFinish() { isOpening = false; }
  void OnClose() override;
  // The boxes come in together, then wiggle one after the other until one is picked.
  void GiftBoxEnterAnimationComplete();
  void GiftBoxIdleAnimationComplete();
  // From the popup's clips: the reward areas' reveal, and the flight of the gift to the HUD.
  void PlayRewardsAreaEnterAnimation();
  void PlayRewardsAreaExitAnimation();

  bool IsGiftShown() const { return isGiftShown; }
  bool IsOtherRewardsShown() const { return isOtherRewardsShown; }

 private:
  void OnStart() override;
  void FlyBoxesFrom(engine::Vec3 start);
  void OnPointerClick();
  void ShowOtherRewards();
  void PlayRewardsAreaEnter(const engine::Ref<DailyGiftBox>& box);

  engine::Inject<DailyGiftManager> gifts;
  engine::Inject<ExchangeManager> exchange;
  engine::Inject<TimeManager> timers;
  engine::Inject<DataManager> dataManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characters;

  std::vector<engine::Ref<DailyGiftBox>> giftBoxes;
  engine::Ref<LocalizedLabelUI> titleLabel;
  engine::Ref<LocalizedLabelUI> continueLabel;

  std::vector<ExchangeData> claimedPack;  // the rewards of the pack drawn; none when no pack was
  std::vector<const RewardPack*> alternativePacks;
  bool isGiftOpened = false;
  bool isGiftShown = false;
  bool isOtherRewardsShown = false;
  bool isOpening = false;
  bool isClosing = false;
  bool isHolding = false;
  bool areRewardsAreasEntered = false;  // the clip's reveal came; an area shown later reveals at once
  std::vector<engine::Ref<DailyGiftBox>> enteredBoxes;
  int _selectedIndex = -1;
  int _waitingGiftIdles = 3;
  int _giftIdleAnimationIndex = 0;
};

}  // namespace quimbrell
