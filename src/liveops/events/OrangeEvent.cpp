/*
 * Draws the orange event: the small marker over a power-up and the juice bar with its three gifts.
 * SetView is the bar's entry point: it copies the event's data into eventInfo and the clamped
 * score into currentValue, which PlaceTiers, SetRewardObjects and CheckReach then work from. The
 * plain path sets bar and ticks at once. The animated one moves the bar, then lets CheckReach
 * record a newly reached tier while its tick is still hidden, and leaves SetRewardObjects to the
 * caller.
 */
#include "liveops/events/OrangeEvent.h"

#include "core/localization/time/TimeDifferenceUI.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "match3/model/board/BoardManager.h"

namespace quimbrell {

ENGINE_COMPONENT(OrangeEventTweenComponent);
ENGINE_COMPONENT(OrangeEventArea);

namespace {

constexpr float fillSeconds = 1;

// References that a layout leaves empty are skipped here, so the callers need no null checks of
// their own.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void SetNumber(const engine::Ref<engine::Label>& label, int value) {
  if (label) label->SetText(std::to_string(value));
}

void Play(const engine::Ref<engine::Animator>& animator, std::string_view state) {
  if (animator) animator->Play(state);
}

}  // namespace

void OrangeEventTweenComponent::Fields(engine::Archive& a) {
  a("animator", animator);
  a("one", one);
  a("two", two);
  a("three", three);
}

// An amount other than 1, 2 or 3 leaves the three number nodes hidden.
void OrangeEventTweenComponent::SetView(int amount, engine::Vec3 worldPosition) {
  one->SetActive(amount == 1);
  two->SetActive(amount == 2);
  three->SetActive(amount == 3);
  // Near the top of the screen the marker falls instead of rising out of sight.
  const engine::Vec2 screen = Match3::BoardManager::Instance->WorldPositionToScreenCoordinates(worldPosition);
  // A marker at y 850 on a screen 1000 high gives 0.85 and takes the alternate animation; one at
  // 700 gives 0.7 and takes the default.
  const bool isHigh = screen.y / engine::Screen::Size().y >= 0.8f;
  animator->Play(isHigh ? "Alternate" : "Default");
  animator->Update(0);
}

void OrangeEventArea::Fields(engine::Archive& a) {
  a("slider", slider);
  a("juiceFill", juiceFill);
  a("ellips", ellips);
  a("ellipsScaleCurve", ellipsScaleCurve);
  a("fillAnimator", fillAnimator);
  a("bronzeRewardAmountText", bronzeRewardAmountText);
  a("silverRewardAmountText", silverRewardAmountText);
  a("goldRewardAmountText", goldRewardAmountText);
  a("bronzeRewardObj", bronzeRewardObj);
  a("silverRewardObj", silverRewardObj);
  a("goldRewardObj", goldRewardObj);
  a("bronzeTick", bronzeTick);
  a("silverTick", silverTick);
  a("goldTick", goldTick);
  a("time", time);
  a("normalizationStart", normalizationStart);
  a("bronzeRewardTransform", bronzeRewardTransform);
  a("silverRewardTransform", silverRewardTransform);
  a("bronzeRewardAnimator", bronzeRewardAnimator);
  a("silverRewardAnimator", silverRewardAnimator);
  a("goldRewardAnimator", goldRewardAnimator);
  a("packageAnimator", packageAnimator);
}

// Oranges share the part of the bar past normalizationStart. With a start of 0.2 and gold at 50,
// 25 oranges give 0.2 + 0.5 * 0.8 = 0.6, and 50 give 1. A gold threshold of 0 would divide by
// zero, so it yields the start.
float OrangeEventArea::BarValue(float normalizationStart, int value, int goldRewardAt) {
  if (goldRewardAt <= 0) return normalizationStart;
  return normalizationStart +
         static_cast<float>(value) / static_cast<float>(goldRewardAt) * (1 - normalizationStart);
}

void OrangeEventArea::SetView(bool animate) {
  const WeeklyEventInfo* info = events->GetEventInfo(WeeklyEventType::OrangeEvent);
  if (!info || info->goldRewardAt <= 0) return node->SetActive(false);
  // Kept as a copy, so the tween's callback still has thresholds to compare with when the juice
  // has risen.
  eventInfo = *info;
  const int gold = info->goldRewardAt;
  SetNumber(bronzeRewardAmountText, info->bronzeRewardAt);
  SetNumber(silverRewardAmountText, info->silverRewardAt);
  SetNumber(goldRewardAmountText, gold);
  currentValue = std::clamp(inventory->GetValue(info->scoreType), 0, gold);
  const float target = BarValue(normalizationStart, currentValue, gold);
  PlaceTiers();

  if (animate) {
    SetActive(juiceFill, true);
    // The juice rises from what the slider shows now, so the value drawn last is where the
    // animation begins.
    const float from = slider ? slider->Value() : target;
    engine::tween::Value(this, from, target, fillSeconds, [this](float value) {
      SetBar(value);
    }).OnComplete(this, [this] {
      // CheckReach looks for ticks that are not shown yet, so SetRewardObjects must not run before
      // it; with the ticks already on, no tier would count as newly reached.
      CheckReach(currentValue);
      AnimateFill();
    });
  } else {
    SetRewardObjects(false);
    // With no oranges the slider goes to 0, below normalizationStart, and the juice is hidden.
    if (slider) slider->SetValueSilently(currentValue == 0 ? 0 : target);
    SetActive(juiceFill, currentValue != 0);
    if (ellips) ellips->localScale = engine::Vec3(engine::Vec2(ellipsScaleCurve.Evaluate(target)), 1);
  }
  if (time) {
    // The remaining time is negative once this week's window has closed, hence the floor at 0.
    time->SetCountdown(
        static_cast<int>(std::max<std::int64_t>(0, events->GetRemainingTime(WeeklyEventType::OrangeEvent))));
  }
}

void OrangeEventArea::SetBar(float value) {
  if (slider) slider->SetValueSilently(value);
  if (ellips) ellips->localScale = engine::Vec3(engine::Vec2(ellipsScaleCurve.Evaluate(value)), 1);
}

// The bronze and silver gifts stand where the juice reaches their thresholds; the gold one at the bar's end.
void OrangeEventArea::PlaceTiers() {
  if (!slider || !eventInfo) return;
  const engine::Ref<engine::RectTransform> bar = slider->node->Get<engine::RectTransform>();
  if (!bar) return;
  const float width = bar->Size().x;
  const auto place = [&](const engine::Ref<engine::Node>& mark, int threshold) {
    const engine::Ref<engine::RectTransform> rect = mark ? mark->Get<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const float along = BarValue(normalizationStart, threshold, eventInfo->goldRewardAt);
    // This counts from the bar's middle: on a bar 400 wide, a tier at 0.6 lands at 240 - 200 = 40.
    // The mark keeps its own height.
    rect->SetAnchoredPosition({width * along - width / 2, rect->AnchoredPosition().y});
  };
  place(bronzeRewardTransform, eventInfo->bronzeRewardAt);
  place(silverRewardTransform, eventInfo->silverRewardAt);
}

void OrangeEventArea::SetRewardObjects(bool animate) {
  if (!eventInfo) return;
  const auto tier = [this, animate](const engine::Ref<engine::Node>& gift,
                                    const engine::Ref<engine::Node>& tick,
                                    const engine::Ref<engine::Animator>& animator, int threshold) {
    // Read before the tick is switched below, or a tick that appears now could not be told from
    // one shown earlier.
    const bool wasTicked = tick && tick->IsActiveSelf();
    SetActive(gift, currentValue < threshold);
    SetActive(tick, currentValue >= threshold);
    if (!animator) return;
    animator->SetEnabled(false);
    if (animate && tick && !wasTicked && tick->IsActiveSelf()) {
      animator->SetEnabled(true);
      animator->Play("Tick");
    }
  };
  tier(bronzeRewardObj, bronzeTick, bronzeRewardAnimator, eventInfo->bronzeRewardAt);
  tier(silverRewardObj, silverTick, silverRewardAnimator, eventInfo->silverRewardAt);
  tier(goldRewardObj, goldTick, goldRewardAnimator, eventInfo->goldRewardAt);
}

// One tier at most, the highest whose tick is not shown yet: gold only at its threshold exactly, which the
// currency does not pass.
void OrangeEventArea::CheckReach(int value) {
  // When no tier is open, reachedRank and reachedRT keep their values, so an earlier reach is
  // still reported.
  if (!eventInfo) return;
  const auto isOpen = [](const engine::Ref<engine::Node>& tick) { return !tick || !tick->IsActiveSelf(); };
  const auto reach = [this](int rank, const engine::Ref<engine::Node>& gift) {
    reachedRank = rank;
    reachedRT = gift ? gift->Get<engine::RectTransform>() : nullptr;
  };
  if (value == eventInfo->goldRewardAt && isOpen(goldTick)) {
    reach(3, goldRewardObj);
  } else if (value >= eventInfo->silverRewardAt && isOpen(silverTick)) {
    reach(2, silverRewardObj);
  } else if (value >= eventInfo->bronzeRewardAt && isOpen(bronzeTick)) {
    reach(1, bronzeRewardObj);
  }
}

void OrangeEventArea::AnimatePackage() { Play(packageAnimator, "EventHud_Orange"); }
void OrangeEventArea::AnimateFill() { Play(fillAnimator, "Fill"); }
void OrangeEventArea::AnimateFillEnter() { Play(fillAnimator, "Enter"); }
void OrangeEventArea::AnimateFillExit() { Play(fillAnimator, "Exit"); }

void OrangeEventArea::AnimateRewardReady(int rank) {
  const engine::Ref<engine::Animator> animator = rank == 1   ? bronzeRewardAnimator
                                                 : rank == 2 ? silverRewardAnimator
                                                 : rank == 3 ? goldRewardAnimator
                                                             : nullptr;
  if (!animator) return;
  // SetRewardObjects switches a gift's animator off unless its tick has just appeared, so it has
  // to be switched on before it can play.
  animator->SetEnabled(true);
  animator->Play("Ready");
}

}  // namespace quimbrell
