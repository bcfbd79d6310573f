#pragma once

#include <optional>

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"
#include "liveops/events/WeeklyEventManager.h"

namespace engine {
class Animator;
class Label;
class RectTransform;
class Slider;
}  // namespace engine

namespace quimbrell {

// The oranges that the power-ups of the current level have earned.
class OrangeEventHelper {
 public:
  void Reset() { earned = 0; }
  void RegisterMerge(int amount) { earned += amount; }
  int GetEarnedAmount() const { return earned; }

 private:
  int earned = 0;
};

// The "+n" that rises from a power-up which earned oranges.
class OrangeEventTweenComponent : public engine::Component {
 public:
  static constexpr float Lifetime = 1.0833334f;

  void Fields(engine::Archive& a) override;
  void SetView(int amount, engine::Vec3 worldPosition);

 private:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> one, two, three;
};

class InventoryManager;
class TimeDifferenceUI;

// The oranges' juice bar, with its bronze, silver and gold gifts, which turn into ticks once reached. The
// juice comes out of the orange at the bar's start: the bar's value normalizationStart stands for no oranges,
// and the rest of it up to 1 for 0 to goldRewardAt. A light ellipse rides on the juice, its scale following
// the bar's value.
class OrangeEventArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Animated, the juice rises in a second, then notes the tier that it reached and splashes.
  void SetView(bool animate);
  void SetRewardObjects(bool animate);  // animated, the ticks that have just appeared pop in
  void CheckReach(int value);
  void AnimatePackage();
  void AnimateFill();
  void AnimateFillEnter();
  void AnimateFillExit();
  void AnimateRewardReady(int rank);  // 1 to 3: bronze to gold
  bool IsGiftReached() const { return static_cast<bool>(reachedRT); }
  int GetReachedRank() const { return reachedRank; }  // -1 until a tier is reached here
  engine::Ref<engine::RectTransform> GetReachedRT() const { return reachedRT; }

  // The bar's value for that many oranges, of a gold tier at goldRewardAt.
  static float BarValue(float normalizationStart, int value, int goldRewardAt);

 private:
  void SetBar(float value);
  void PlaceTiers();

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<InventoryManager> inventory;

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Node> juiceFill;
  engine::Ref<engine::Node> ellips;
  engine::Curve ellipsScaleCurve;
  engine::Ref<engine::Label> bronzeRewardAmountText;
  engine::Ref<engine::Label> silverRewardAmountText;
  engine::Ref<engine::Label> goldRewardAmountText;
  engine::Ref<engine::Node> bronzeRewardObj;
  engine::Ref<engine::Node> silverRewardObj;
  engine::Ref<engine::Node> goldRewardObj;
  engine::Ref<engine::Node> bronzeTick;
  engine::Ref<engine::Node> silverTick;
  engine::Ref<engine::Node> goldTick;
  engine::Ref<TimeDifferenceUI> time;
  float normalizationStart = 0;
  // Where the bronze and silver tiers stand along the bar; either may be absent.
  engine::Ref<engine::Node> bronzeRewardTransform;
  engine::Ref<engine::Node> silverRewardTransform;
  // Any of these may be absent.
  engine::Ref<engine::Animator> fillAnimator;
  engine::Ref<engine::Animator> bronzeRewardAnimator;
  engine::Ref<engine::Animator> silverRewardAnimator;
  engine::Ref<engine::Animator> goldRewardAnimator;
  engine::Ref<engine::Animator> packageAnimator;

  int reachedRank = -1;
  engine::Ref<engine::RectTransform> reachedRT;
  std::optional<WeeklyEventInfo> eventInfo;
  int currentValue = 0;
};

}  // namespace quimbrell
