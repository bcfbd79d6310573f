#pragma once

#include <optional>
#include <vector>

#include "economy/ExchangeData.h"
#include "engine/animation/Tween.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "liveops/events/WeeklyEventManager.h"

namespace engine {
class Grid;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace quimbrell {

class RewardPackManager;
class TimeSpanUI;

// One reward in a balloon: its icon and its amount, or its duration.
class InfoBalloonItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh(const ExchangeData& exchange);

 private:
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Label> Label;
  engine::Ref<TimeSpanUI> TimeSpanUI;
};

// A speech bubble listing what a gift holds, its tail pointing at the gift.
class InfoBalloon : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // `pivot` forces where along its edge the tail sits; otherwise it follows the number of rewards.
  void Show(std::optional<ExchangeData> mainReward, std::vector<ExchangeData> otherRewards,
            engine::Vec3 position, bool horizontal, bool invertDirection, bool invertPivotDirection,
            std::optional<float> pivot, engine::Action<> beforeShowing = nullptr);
  void Refresh();
  void Hide(engine::Action<> callback);
  void DebugReset();

  float GetPivotPoint() const { return PivotPoint; }
  const std::vector<engine::Ref<InfoBalloonItem>>& GetRewardItems() const { return RewardItems; }

 private:
  engine::Ref<engine::Grid> GridLayoutGroup;
  engine::Ref<engine::RectTransform> Tail;
  std::vector<engine::Ref<InfoBalloonItem>> RewardItems;  // the first is copied for more
  engine::Ref<InfoBalloonItem> MainRewardItem;
  bool Horizontal = true;
  bool InvertDirection = false;
  float PivotPoint = 0.5f;
  std::optional<ExchangeData> MainReward;
  std::vector<ExchangeData> OtherRewards;
  engine::Tween _activeTween;
};

// Owns the one balloon of the game, on a canvas of its own. The balloon follows the object that called for
// it, and closes at the next tap, the back key, or when that object moves away or is gone.
class InfoBalloonManager : public engine::Component {
 public:
  static constexpr float MovementLimit = 20.0f;
  static constexpr int FrameWaitAfterCall = 5;

  void Fields(engine::Archive& a) override;

  void Show(engine::Ref<engine::Node> caller, std::vector<ExchangeData> rewards, engine::Vec3 position,
            bool horizontal, bool invertDirection, bool invertPivotDirection,
            std::optional<float> pivot = std::nullopt);
  void Show(engine::Ref<engine::Node> caller, std::optional<ExchangeData> mainReward,
            std::vector<ExchangeData> otherRewards, engine::Vec3 position, bool horizontal,
            bool invertDirection, bool invertPivotDirection, std::optional<float> pivot = std::nullopt);
  void Hide();

  const engine::Ref<InfoBalloon>& Balloon() const { return balloon; }

 private:
  void OnAwake() override;
  void OnUpdate() override;
  bool Stays() const;

  engine::Ref<InfoBalloon> balloon;
  int _frameOfShowCalled = 0;
  engine::Ref<engine::Node> caller;
  engine::Vec3 callerPosition{0};
  engine::Vec3 offset{0};  // of the balloon from its caller, as shown
  bool isHiding = false;
};

// On a weekly event's tier gift: a tap lists the tier's pack.
class WeeklyEventInfoBalloonShower : public engine::Component, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;
  void OnPointerClick(const engine::PointerEvent&) override;

 private:
  engine::Inject<WeeklyEventManager> events;
  engine::Inject<RewardPackManager> packs;

  int RewardType = 0;  // 0 bronze, 1 silver, 2 gold
  bool Horizontal = true;
  bool InvertDirection = false;
  bool InvertPivotDirection = false;
  WeeklyEventType EventType = WeeklyEventType::DeliveryEvent;
};

}  // namespace quimbrell
