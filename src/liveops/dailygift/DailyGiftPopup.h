#pragma once

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class Animator;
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

  engine::Ref<engine::Node> Box_Root;
  engine::Ref<RewardsArea> RewardArea;
  engine::Ref<engine::Node> Greyed;        // over an alternative that the player did not get
  engine::Ref<engine::Animator> Animator;  // of the closed box: "Enter", then "Idle" now and then

 private:
  engine::Ref<engine::Button> Button;
};

// Three closed boxes. The gift was claimed as the popup opened; the box picked shows it, the others what
// they might have held.
class DailyGiftPopup : public BasePopup, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;
  void OnGiftClick(int index);
  void OnPointerClick(const engine::PointerEvent&) override { Finish(); }
  void OnOutsideClick() override { Finish(); }
  void OnEscapePressed() override { Finish(); }
  void OnClose() override;
  // The boxes come in together, then wiggle one after the other until one is picked.
  void GiftBoxEnterAnimationComplete();
  void GiftBoxIdleAnimationComplete();

 private:
  void OnStart() override;
  void FlyBoxesFrom(engine::Vec3 start);
  void Finish();

  engine::Inject<DailyGiftManager> gifts;
  engine::Inject<ExchangeManager> exchange;
  engine::Inject<TimeManager> timers;
  engine::Inject<DataManager> dataManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characters;

  std::vector<engine::Ref<DailyGiftBox>> giftBoxes;
  engine::Ref<LocalizedLabelUI> titleLabel;
  engine::Ref<LocalizedLabelUI> continueLabel;

  std::vector<ExchangeData> claimed;
  std::vector<const RewardPack*> alternativePacks;
  bool isGiftOpened = false;
  bool isOtherRewardsShown = false;
  bool isHolding = false;
  int _selectedIndex = -1;
  int _waitingGiftIdles = 3;
  int _giftIdleAnimationIndex = 0;
};

}  // namespace quimbrell
