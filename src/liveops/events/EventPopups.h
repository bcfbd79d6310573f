#pragma once

#include "core/popups/BasePopup.h"
#include "liveops/events/WeeklyEventManager.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace quimbrell {

class CharacterManager;
class InventoryManager;
class LifeManager;
class TimeDifferenceUI;

// The bar of an event's currency, with its bronze, silver and gold gifts, which turn into ticks once reached.
class WeeklyEventArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetView(bool animate);
  int GetReachedRank() const { return reachedRank; }  // -1 until a tier is reached here

 protected:
  virtual WeeklyEventType Type() const = 0;

 private:
  void SetRewardObjects();
  void CheckReach(int value);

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

  int reachedRank = -1;
  int currentValue = 0;
};

class DeliveryEventArea : public WeeklyEventArea {
  WeeklyEventType Type() const override { return WeeklyEventType::DeliveryEvent; }
};

class OrangeEventArea : public WeeklyEventArea {
  WeeklyEventType Type() const override { return WeeklyEventType::OrangeEvent; }
};

// An event's start popup: its bar, its rules, and a button to go and play.
class WeeklyEventPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 protected:
  virtual WeeklyEventType Type() const = 0;

 private:
  void OnStart() override;
  void OnPlayButtonClick();

  engine::Inject<LifeManager> lives;
  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characters;

  engine::Ref<WeeklyEventArea> eventArea;
  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<TimeDifferenceUI> time;
  bool isHolding = false;
};

class DeliveryEventPopup : public WeeklyEventPopup {
  WeeklyEventType Type() const override { return WeeklyEventType::DeliveryEvent; }
};

class OrangeEventPopup : public WeeklyEventPopup {
  WeeklyEventType Type() const override { return WeeklyEventType::OrangeEvent; }
};

class StreakEventPopup : public WeeklyEventPopup {
  WeeklyEventType Type() const override { return WeeklyEventType::StreakEvent; }
};

// The end of an event: which tiers were reached, and whether the gold one was.
class WeeklyEventFinishPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 protected:
  virtual WeeklyEventType Type() const = 0;

 private:
  void OnStart() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<InventoryManager> inventory;
  engine::InjectOptional<CharacterManager> characters;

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
