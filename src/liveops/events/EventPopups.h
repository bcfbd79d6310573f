#pragma once

#include "core/popups/BasePopup.h"
#include "liveops/events/WeeklyEventManager.h"

namespace engine {
class Animator;
class Image;
class Label;
class RectTransform;
class Slider;
struct Sprite;
}  // namespace engine

namespace quimbrell {

class CharacterManager;
class InventoryManager;
class LifeManager;
class LocalizedLabelUI;
class MockScoreManager;
class OrangeEventArea;
class TimeDifferenceUI;

// The bar of an event's currency, with its bronze, silver and gold gifts, which turn into ticks once reached.
class WeeklyEventArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Animated, the count and the bar rise to the currency held, and the ticks that it passes pop in.
  void SetView(bool animate);
  void SetRewardObjects(bool animate);
  void AnimatePackage();
  void AnimateRewardReady(int rank);                  // 1 to 3: bronze to gold
  int GetReachedRank() const { return reachedRank; }  // -1 until a tier is reached here
  bool IsGiftReached() const { return static_cast<bool>(reachedRT); }
  engine::Ref<engine::RectTransform> GetReachedRT() const { return reachedRT; }

 protected:
  virtual WeeklyEventType Type() const = 0;

 private:
  void CheckReach(int value);
  void ShowCurrent(int value, int goldRewardAt);

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<InventoryManager> inventory;

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Node> fillAreaTransform;
  engine::Ref<engine::Node> bronzeRewardTransform;
  engine::Ref<engine::Node> silverRewardTransform;
  engine::Ref<engine::Label> bronzeRewardAmountText;
  engine::Ref<engine::Label> silverRewardAmountText;
  engine::Ref<engine::Label> goldRewardAmountText;
  engine::Ref<engine::Label> currentAmountText;
  engine::Ref<engine::Node> bronzeRewardObj;
  engine::Ref<engine::Node> silverRewardObj;
  engine::Ref<engine::Node> goldRewardObj;
  engine::Ref<engine::Node> bronzeTick;
  engine::Ref<engine::Node> silverTick;
  engine::Ref<engine::Node> goldTick;
  engine::Ref<TimeDifferenceUI> time;
  bool isHorizontal = true;  // or a bar that fills from the bottom up
  // Any of these may be absent.
  engine::Ref<engine::Animator> sliderEffectAnimator;
  engine::Ref<engine::Animator> bronzeRewardAnimator;
  engine::Ref<engine::Animator> silverRewardAnimator;
  engine::Ref<engine::Animator> goldRewardAnimator;
  engine::Ref<engine::Animator> packageAnimator;

  int reachedRank = -1;
  engine::Ref<engine::RectTransform> reachedRT;
  int currentValue = 0;
};

// The areas that a level's popups embed, each shown only while its event runs; the delivery bar takes the
// orange one's place in a week of both. Any may be absent.
struct LevelEventAreas {
  engine::Ref<WeeklyEventArea> delivery;
  engine::Ref<OrangeEventArea> orange;
  engine::Ref<engine::Node> streak;
  // What holds a bar where it is shown smaller, shown and hidden with it.
  engine::Ref<engine::Node> deliverySlot, orangeSlot;

  void Fields(engine::Archive& a);
  void Show(const WeeklyEventManager& events) const;
  bool IsAnyShown() const;
};

class DeliveryEventArea : public WeeklyEventArea {
  WeeklyEventType Type() const override { return WeeklyEventType::DeliveryEvent; }
};

// A delivery tier's gift: bronze, silver or gold by its rank.
class DeliveryEventGiftIconComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(int rewardRank);  // 1 to 3; any other rank leaves the picture as it is

 private:
  std::shared_ptr<engine::Sprite> bronzeReward;
  std::shared_ptr<engine::Sprite> silverReward;
  std::shared_ptr<engine::Sprite> goldReward;
  engine::Ref<engine::Image> icon;
};

// An event's start popup: its bar, its rules, and a button to go and play.
class WeeklyEventPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 protected:
  virtual WeeklyEventType Type() const = 0;
  void OnStart() override;
  virtual void ShowEventArea() {}

 private:
  virtual void OnPlayButtonClick();

 protected:
  engine::Inject<LifeManager> lives;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characters;

  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<TimeDifferenceUI> time;
  bool isHolding = false;
};

class DeliveryEventPopup : public WeeklyEventPopup {
 public:
  void Fields(engine::Archive& a) override;

 private:
  WeeklyEventType Type() const override { return WeeklyEventType::DeliveryEvent; }
  void ShowEventArea() override;

  engine::Ref<WeeklyEventArea> eventArea;
};

// It also tells how many oranges a level can bring at most.
class OrangeEventPopup : public WeeklyEventPopup {
 public:
  void Fields(engine::Archive& a) override;

 private:
  WeeklyEventType Type() const override { return WeeklyEventType::OrangeEvent; }
  void OnStart() override;
  void ShowEventArea() override;

  engine::Ref<OrangeEventArea> eventArea;
  engine::Ref<LocalizedLabelUI> upToText;
};

// Its play button leads to the rules first.
class StreakEventPopup : public WeeklyEventPopup {
  WeeklyEventType Type() const override { return WeeklyEventType::StreakEvent; }
  void OnPlayButtonClick() override;
};

// The rules of the streak, and a button that goes and plays.
class StreakEventInfoPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;
  void OnPlayButtonClick();

 private:
  void OnStart() override;
  void OnEnable() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<LifeManager> lives;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characters;

  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<TimeDifferenceUI> Timer;
  bool isPlayHandled = false;
  bool isHolding = false;
};

// The end of an event: which tiers were reached, and whether the gold one was, which its background, picture,
// title and texts tell.
class WeeklyEventFinishPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;
  void OnContinueButtonClick() { Close(); }
  void OnCloseButtonClick() { Close(); }

 protected:
  virtual WeeklyEventType Type() const = 0;

 private:
  void OnStart() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<InventoryManager> inventory;
  engine::InjectOptional<CharacterManager> characters;

  std::shared_ptr<engine::Sprite> successBgSprite;
  std::shared_ptr<engine::Sprite> failBgSprite;
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Node> successVovor;
  engine::Ref<engine::Node> failVovor;
  engine::Ref<engine::Node> successInfoSub;
  engine::Ref<engine::Node> failInfoSub;
  engine::Ref<engine::Node> bronzeGiftSuccessIcon;
  engine::Ref<engine::Node> bronzeGiftFailIcon;
  engine::Ref<engine::Node> silverGiftSuccessIcon;
  engine::Ref<engine::Node> silverGiftFailIcon;
  engine::Ref<engine::Node> goldGiftSuccessIcon;
  engine::Ref<engine::Node> goldGiftFailIcon;
  engine::Ref<engine::Node> successTitle;
  engine::Ref<engine::Node> failTitle;
  engine::Ref<engine::Node> successInfo;
  engine::Ref<engine::Node> failInfo;
  engine::Ref<engine::Button> ContinueButton;
  engine::Ref<engine::Button> CloseButton;
  bool isHolding = false;
};

class DeliveryEventFinishPopup : public WeeklyEventFinishPopup {
  WeeklyEventType Type() const override { return WeeklyEventType::DeliveryEvent; }
};

class OrangeEventFinishPopup : public WeeklyEventFinishPopup {
  WeeklyEventType Type() const override { return WeeklyEventType::OrangeEvent; }
};

}  // namespace quimbrell
