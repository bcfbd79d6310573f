/*
 * Shows a weekly event to the player: as a currency bar with three reward tiers, as a start popup
 * that leads into play, and as a finish popup that tells the outcome. The shared behaviour sits in
 * base classes that ask Type() which event they serve, then read its thresholds and time left from
 * the event manager and the currency held from the inventory. SetView draws a bar and stores the
 * value that SetRewardObjects later compares with the tiers, so SetView has to run first. The
 * popups hide the characters under their node's name as they start, if there is a character
 * manager, and release them under the same name as they close.
 */
#include "liveops/events/EventPopups.h"

#include "app/hud/Hud.h"
#include "app/hud/HudDisplaySignal.h"
#include "app/hud/NoLevelPopup.h"
#include "characters/character/CharacterManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/TimeDifferenceUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/base/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "liveops/events/OrangeEvent.h"
#include "match3/model/level/LevelManager.h"
#include "session/MockScoreManager.h"
#include "session/entry/LevelEnterPopup.h"
#include "social/lives/LivesPopup.h"

namespace quimbrell {

// The concrete types are registered here. WeeklyEventArea, WeeklyEventPopup and
// WeeklyEventFinishPopup leave Type() pure virtual, so they cannot be created themselves.
ENGINE_COMPONENT(DeliveryEventArea);
ENGINE_COMPONENT(DeliveryEventGiftIconComponent);
ENGINE_COMPONENT(DeliveryEventPopup);
ENGINE_COMPONENT(OrangeEventPopup);
ENGINE_COMPONENT(StreakEventPopup);
ENGINE_COMPONENT(StreakEventInfoPopup);
ENGINE_COMPONENT(DeliveryEventFinishPopup);
ENGINE_COMPONENT(OrangeEventFinishPopup);

namespace {

// Does nothing on an empty reference, so callers can pass optional parts of a layout without a
// check of their own.
void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

void SetNumber(const engine::Ref<engine::Label>& label, int value) {
  if (label) label->SetText(std::to_string(value));
}

// The popup's open and play logs, by event.
std::pair<int, int> PopupLogs(WeeklyEventType type) {
  switch (type) {
    case WeeklyEventType::DeliveryEvent:
      return {LogConstants::DELIVERY_EVENT_POPUP_OPEN, LogConstants::DELIVERY_EVENT_POPUP_PLAY};
    case WeeklyEventType::OrangeEvent:
      return {LogConstants::ORANGE_EVENT_POPUP_OPEN, LogConstants::ORANGE_EVENT_POPUP_PLAY};
    // A type other than the two above gets the streak's pair, so a new event needs a case of its
    // own.
    default:
      return {LogConstants::STREAK_EVENT_POPUP_OPEN, LogConstants::STREAK_EVENT_POPUP_PLAY};
  }
}

}  // namespace

void WeeklyEventArea::Fields(engine::Archive& a) {
  a("slider", slider);
  a("fillAreaTransform", fillAreaTransform);
  a("bronzeRewardTransform", bronzeRewardTransform);
  a("silverRewardTransform", silverRewardTransform);
  a("bronzeRewardAmountText", bronzeRewardAmountText);
  a("silverRewardAmountText", silverRewardAmountText);
  a("goldRewardAmountText", goldRewardAmountText);
  a("currentAmountText", currentAmountText);
  a("bronzeRewardObj", bronzeRewardObj);
  a("silverRewardObj", silverRewardObj);
  a("goldRewardObj", goldRewardObj);
  a("bronzeTick", bronzeTick);
  a("silverTick", silverTick);
  a("goldTick", goldTick);
  a("time", time);
  a("isHorizontal", isHorizontal);
  a("sliderEffectAnimator", sliderEffectAnimator);
  a("bronzeRewardAnimator", bronzeRewardAnimator);
  a("silverRewardAnimator", silverRewardAnimator);
  a("goldRewardAnimator", goldRewardAnimator);
  a("packageAnimator", packageAnimator);
}

// Redraws the bar from the currency held now. Unanimated, everything jumps to its final state,
// ticks included; animated, the count and the bar start from what they show at present.
void WeeklyEventArea::SetView(bool animate) {
  const WeeklyEventInfo* info = events->GetEventInfo(Type());
  // Without event data or a positive gold threshold there is no scale to draw on, and the division
  // by gold below relies on this check. The area hides itself, and nothing in this method shows it
  // again.
  if (!info || info->goldRewardAt <= 0) return node->SetActive(false);

  SetNumber(bronzeRewardAmountText, info->bronzeRewardAt);
  SetNumber(silverRewardAmountText, info->silverRewardAt);
  SetNumber(goldRewardAmountText, info->goldRewardAt);
  currentValue = inventory->GetValue(info->scoreType);
  const int gold = info->goldRewardAt;
  // The share of the gold threshold, held within 0 to 1: 15 of 60 gives 0.25, and 75 of 60 gives
  // 1. The cast comes before the division, which would otherwise drop the fraction.
  const float fraction = std::clamp(static_cast<float>(currentValue) / gold, 0.f, 1.f);
  SetActive(fillAreaTransform, fraction > 0);

  if (!animate) {
    ShowCurrent(currentValue, gold);
    SetRewardObjects(false);
    if (slider) slider->SetValueSilently(fraction);
  } else {
    // The count goes up one by one from what it shows, in about a second, and notes each tier that it meets;
    // without a count the currency's own tier is noted.
    const bool counts = static_cast<bool>(currentAmountText);
    // The label's own text is the starting point of the count; text that is no number counts as 0.
    const int shown = counts ? engine::ParseNumber<int>(currentAmountText->Text()).value_or(0) : 0;
    if (!counts) {
      CheckReach(currentValue);
    } else if (currentValue > shown) {
      // The steps share one second. From 7 shown to 12 held there are five steps of 0.2 s, showing
      // 8, 9, 10, 11 and 12; a bronze threshold of 10 is noted at the third.
      const float step = 1.f / static_cast<float>(currentValue - shown);
      const engine::Sequence count(this);
      for (int value = shown + 1; value <= currentValue; ++value) {
        // These callbacks run after SetView has returned, so value and gold are captured by copy.
        // For the same reason the reached tier is not known yet when SetView returns; it is set as
        // the count passes it.
        count.AppendInterval(step).AppendCallback([this, value, gold] {
          ShowCurrent(value, gold);
          CheckReach(value);
        });
      }
    } else {
      // The currency has not risen above the count shown, so the number is set at once and no tier
      // is noted, even if it equals a threshold.
      ShowCurrent(currentValue, gold);
    }
    // The ticks stay as they are: the popup that shows the rise pops in the reached tier's once its gift is
    // out.
    const float from = slider ? slider->Value() : fraction;
    engine::tween::Value(this, from, fraction, 1, [this](float value) {
      if (slider) slider->SetValueSilently(value);
    });
    if (sliderEffectAnimator) sliderEffectAnimator->Play("Rise");
  }

  // The marks stand along the bar where their thresholds lie, from its middle; the gold one at its end. Along
  // a vertical bar they keep their x.
  const auto place = [&](const engine::Ref<engine::Node>& mark, int threshold) {
    // With no mark or no slider there is nothing to place, and the mark keeps its authored
    // position.
    if (!mark || !slider) return;
    const engine::Ref<engine::RectTransform> bar = slider->node->Get<engine::RectTransform>();
    const engine::Ref<engine::RectTransform> rect = mark->Get<engine::RectTransform>();
    if (!bar || !rect) return;
    const engine::Vec2 at = rect->AnchoredPosition();
    if (isHorizontal) {
      const float width = bar->Size().x;
      // The position is measured from the bar's middle, hence the half width taken off. On a bar
      // 400 wide with gold at 60, a threshold of 15 lands at 400 * 15 / 60 - 200 = -100, and one
      // of 30 at 0.
      rect->SetAnchoredPosition({width * threshold / gold - width / 2, at.y});
    } else {
      const float height = bar->Size().y;
      rect->SetAnchoredPosition({at.x, height * threshold / gold - height / 2});
    }
  };
  place(bronzeRewardTransform, info->bronzeRewardAt);
  place(silverRewardTransform, info->silverRewardAt);
  // A remaining time below zero is shown as zero.
  if (time) time->SetCountdown(static_cast<int>(std::max<std::int64_t>(0, events->GetRemainingTime(Type()))));
}

// The count shows while there is one and the gold tier is still ahead.
void WeeklyEventArea::ShowCurrent(int value, int goldRewardAt) {
  if (!currentAmountText) return;
  // The text is written even when the label is then hidden, because the next animated SetView
  // reads it as the number to count up from.
  SetNumber(currentAmountText, value);
  currentAmountText->node->SetActive(value >= 1 && value < goldRewardAt);
}

// Swaps each tier's gift and amount for its tick once the value stored by the last SetView reaches
// the threshold. With 20 held and tiers at 10, 20 and 30, bronze and silver are ticked and gold
// still shows its gift.
void WeeklyEventArea::SetRewardObjects(bool animate) {
  const WeeklyEventInfo* info = events->GetEventInfo(Type());
  if (!info) return;
  const auto tier = [this, animate](const engine::Ref<engine::Node>& gift,
                                    const engine::Ref<engine::Label>& amount,
                                    const engine::Ref<engine::Node>& tick,
                                    const engine::Ref<engine::Animator>& animator, int threshold) {
    // Read before the tick is switched below; afterwards a tick that has just appeared could not
    // be told from one that was already there.
    const bool wasTicked = tick && tick->IsActiveSelf();
    SetActive(gift, currentValue < threshold);
    if (amount) amount->node->SetActive(currentValue < threshold);
    SetActive(tick, currentValue >= threshold);
    if (!animator) return;
    animator->SetEnabled(false);
    // Only a tick that appears in this very call plays its clip. Otherwise the animator stays
    // disabled, so calling again with the same value replays nothing.
    if (animate && tick && !wasTicked && tick->IsActiveSelf()) {
      animator->SetEnabled(true);
      animator->Play("Tick");
    }
  };
  tier(bronzeRewardObj, bronzeRewardAmountText, bronzeTick, bronzeRewardAnimator, info->bronzeRewardAt);
  tier(silverRewardObj, silverRewardAmountText, silverTick, silverRewardAnimator, info->silverRewardAt);
  tier(goldRewardObj, goldRewardAmountText, goldTick, goldRewardAnimator, info->goldRewardAt);
}

void WeeklyEventArea::AnimatePackage() {
  if (packageAnimator) packageAnimator->Play("Package");
}

void WeeklyEventArea::AnimateRewardReady(int rank) {
  const engine::Ref<engine::Animator> animator = rank == 1   ? bronzeRewardAnimator
                                                 : rank == 2 ? silverRewardAnimator
                                                 : rank == 3 ? goldRewardAnimator
                                                             : nullptr;
  // A rank outside 1 to 3, or a tier without an animator, ends here.
  if (!animator) return;
  // SetRewardObjects leaves a tier's animator disabled unless its tick has just popped in, so it
  // is enabled before the clip is played.
  animator->SetEnabled(true);
  animator->Play("Ready");
}

// The highest tier whose threshold is the value.
void WeeklyEventArea::CheckReach(int value) {
  const WeeklyEventInfo* info = events->GetEventInfo(Type());
  if (!info) return;
  const auto reach = [this](int rank, const engine::Ref<engine::Node>& gift) {
    // Nothing in this class resets these, so a noted tier stays until another replaces it. If the
    // tier has no gift node the rank is still set, but IsGiftReached() reports false.
    reachedRank = rank;
    reachedRT = gift ? gift->Get<engine::RectTransform>() : nullptr;
  };
  // The match is exact, which suits a count that visits each number in turn. When thresholds
  // coincide the later check wins, so the higher tier is kept.
  if (value == info->bronzeRewardAt) reach(1, bronzeRewardObj);
  if (value == info->silverRewardAt) reach(2, silverRewardObj);
  if (value == info->goldRewardAt) reach(3, goldRewardObj);
}

void DeliveryEventGiftIconComponent::Fields(engine::Archive& a) {
  a("bronzeReward", bronzeReward);
  a("silverReward", silverReward);
  a("goldReward", goldReward);
  a("icon", icon);
}

void DeliveryEventGiftIconComponent::Init(int rewardRank) {
  // A pointer to the member tells an unknown rank, which is null, from a known rank whose sprite
  // is not set; the latter is still handed to the icon.
  const std::shared_ptr<engine::Sprite>* sprite = rewardRank == 3   ? &goldReward
                                                  : rewardRank == 2 ? &silverReward
                                                  : rewardRank == 1 ? &bronzeReward
                                                                    : nullptr;
  if (sprite && icon) icon->SetSprite(*sprite);
}

void LevelEventAreas::Fields(engine::Archive& a) {
  // These keys differ from the member names, so renaming a member must leave its key alone.
  a("deliveryEventArea", delivery);
  a("orangeEventArea", orange);
  a("streakEventArea", streak);
  a("deliveryEventSlot", deliverySlot);
  a("orangeEventSlot", orangeSlot);
}

// An event needs both its data and an active state to be shown. The streak is judged on its own
// and can appear beside either bar.
void LevelEventAreas::Show(const WeeklyEventManager& events) const {
  const bool isDelivery = events.GetEventInfo(WeeklyEventType::DeliveryEvent) &&
                          events.IsEventActive(WeeklyEventType::DeliveryEvent);
  const bool isOrange = !isDelivery && events.GetEventInfo(WeeklyEventType::OrangeEvent) &&
                        events.IsEventActive(WeeklyEventType::OrangeEvent);
  const bool isStreak =
      events.GetEventInfo(WeeklyEventType::StreakEvent) && events.IsEventActive(WeeklyEventType::StreakEvent);
  SetActive(deliverySlot, isDelivery);
  if (delivery) {
    // The area is activated before SetView, so that SetView can still hide it again when the event
    // has no usable thresholds.
    delivery->node->SetActive(isDelivery);
    if (isDelivery) delivery->SetView(false);
  }
  SetActive(orangeSlot, isOrange);
  if (orange) {
    orange->node->SetActive(isOrange);
    if (isOrange) orange->SetView(false);
  }
  SetActive(streak, isStreak);
}

// Reads the nodes' own active flags, so the answer reflects the events only after Show has run.
bool LevelEventAreas::IsAnyShown() const {
  return (delivery && delivery->node->IsActiveSelf()) || (orange && orange->node->IsActiveSelf()) ||
         (streak && streak->IsActiveSelf());
}

// The start popup.

void WeeklyEventPopup::Fields(engine::Archive& a) {
  a("PlayButton", PlayButton);
  a("CloseButton", CloseButton);
  a("time", time);
}

void WeeklyEventPopup::OnStart() {
  signalBus->Fire(HudDisplaySignal::CreateHideAll(node->name));
  if (characters) {
    characters->HideCharacters(node->name);
    isHolding = true;
  }
  // The base version is empty, so an event without a bar, such as the streak, needs no override.
  ShowEventArea();
  if (time) {
    const engine::Inject<WeeklyEventManager> events;
    time->SetCountdown(static_cast<int>(std::max<std::int64_t>(0, events->GetRemainingTime(Type()))));
  }
  // The streak's opening is logged by its rules, which its start popup leads to.
  if (Type() != WeeklyEventType::StreakEvent) LogManager::LogAction(PopupLogs(Type()).first);
  // The handler is virtual, and a call through this member pointer still reaches the override,
  // which is how the streak's popup gets its own play action.
  OnTap(PlayButton, &WeeklyEventPopup::OnPlayButtonClick);
  OnTap(CloseButton, &WeeklyEventPopup::Close);
}

void DeliveryEventPopup::Fields(engine::Archive& a) {
  // The base binds the buttons and the timer; without this call they would stay unbound in the
  // derived popup.
  WeeklyEventPopup::Fields(a);
  a("eventArea", eventArea);
}

void DeliveryEventPopup::ShowEventArea() {
  if (eventArea) eventArea->SetView(false);
}

void OrangeEventPopup::Fields(engine::Archive& a) {
  WeeklyEventPopup::Fields(a);
  a("eventArea", eventArea);
  a("upToText", upToText);
}

void OrangeEventPopup::ShowEventArea() {
  if (eventArea) eventArea->SetView(false);
}

void OrangeEventPopup::OnStart() {
  WeeklyEventPopup::OnStart();
  const engine::Inject<GameConfigurationManager> configuration;
  if (upToText) {
    upToText->SetLocalizationTextKey(
        "ui.popup.orangeevent.limit",
        {"Amount", configuration->GetIntConfiguration("OrangeEvent.OrangeLimit", 50)});
  }
}

// Past the last level there is nothing to play: the popup says so.
void WeeklyEventPopup::OnPlayButtonClick() {
  LogManager::LogAction(PopupLogs(Type()).second);
  PopupManager& popups = *popupManager;
  Close();
  const engine::Inject<Match3::LevelManager> levels;
  const engine::Inject<MockScoreManager> progress;
  // The player's level may equal the number of levels: with 100 levels, level 100 is still offered
  // and level 101 gets the popup.
  if (levels->GetLevelCount(Match3::LevelType::Master) < progress->GetLevel()) {
    popups.Show<NoLevelPopup>();
    return;
  }
  Hud::OfferLevel(popups, *lives);
}

void WeeklyEventPopup::OnClose() {
  BasePopup::OnClose();
  // Cleared before the release, so a second call does not release the characters again. The name
  // has to be the one passed to HideCharacters.
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(node->name);
  signalBus->Fire(HudDisplaySignal::CreateShowAll(node->name));
}

// The streak's start popup and its rules.

void StreakEventPopup::OnPlayButtonClick() {
  // The manager is taken before Close, so that Show does not go through a member of a popup
  // already closed.
  PopupManager& popups = *popupManager;
  Close();
  popups.Show<StreakEventInfoPopup>();
}

void StreakEventInfoPopup::Fields(engine::Archive& a) {
  a("PlayButton", PlayButton);
  a("CloseButton", CloseButton);
  a("Timer", Timer);
}

void StreakEventInfoPopup::OnStart() {
  signalBus->Fire(HudDisplaySignal::CreateHideAll(node->name));
  if (characters) {
    characters->HideCharacters(node->name);
    isHolding = true;
  }
  OnTap(PlayButton, &StreakEventInfoPopup::OnPlayButtonClick);
  OnTap(CloseButton, &StreakEventInfoPopup::Close);
  LogManager::LogAction(LogConstants::STREAK_EVENT_POPUP_OPEN);
}

void StreakEventInfoPopup::OnEnable() {
  BasePopup::OnEnable();
  // Set each time the popup is enabled rather than once at the start, so the countdown is read
  // afresh when it comes back.
  if (Timer) {
    Timer->SetCountdown(
        static_cast<int>(std::max<std::int64_t>(0, events->GetRemainingTime(WeeklyEventType::StreakEvent))));
  }
}

void StreakEventInfoPopup::OnPlayButtonClick() {
  // The first tap sets the flag and goes on; later taps return here, so one popup queues a single
  // follow-up and logs a single play. The flag is not cleared again.
  if (std::exchange(isPlayHandled, true)) return;
  const engine::Inject<Match3::LevelManager> levels;
  constexpr int priority = 130;
  // The order matters: a player past the last level is told so whether or not a life is left, and
  // lives are looked at only when there is a level to play.
  if (levels->GetLevelCount(Match3::LevelType::Master) < progress->GetLevel()) {
    popupManager->Queue<NoLevelPopup>(priority);
  } else if (lives->HasLife()) {
    popupManager->Queue<LevelEnterPopup>(priority);
  } else {
    popupManager->Queue<LivesPopup>(priority);
  }
  Close();
  LogManager::LogAction(LogConstants::STREAK_EVENT_POPUP_PLAY);
}

void StreakEventInfoPopup::OnClose() {
  BasePopup::OnClose();
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(node->name);
  signalBus->Fire(HudDisplaySignal::CreateShowAll(node->name));
}

// The finish popup.

void WeeklyEventFinishPopup::Fields(engine::Archive& a) {
  a("successBgSprite", successBgSprite);
  a("failBgSprite", failBgSprite);
  a("bg", bg);
  a("successVovor", successVovor);
  a("failVovor", failVovor);
  a("successInfoSub", successInfoSub);
  a("failInfoSub", failInfoSub);
  a("bronzeGiftSuccessIcon", bronzeGiftSuccessIcon);
  a("bronzeGiftFailIcon", bronzeGiftFailIcon);
  a("silverGiftSuccessIcon", silverGiftSuccessIcon);
  a("silverGiftFailIcon", silverGiftFailIcon);
  a("goldGiftSuccessIcon", goldGiftSuccessIcon);
  a("goldGiftFailIcon", goldGiftFailIcon);
  a("successTitle", successTitle);
  a("failTitle", failTitle);
  a("successInfo", successInfo);
  a("failInfo", failInfo);
  a("ContinueButton", ContinueButton);
  a("CloseButton", CloseButton);
}

void WeeklyEventFinishPopup::OnStart() {
  const WeeklyEventInfo* info = events->GetEventInfo(Type());
  // The currency is read as the popup starts, so it must still be in the inventory then; if it had
  // been emptied before, each tier with a positive threshold would show as missed.
  const int held = info ? inventory->GetValue(info->scoreType) : 0;
  const auto tier = [held](const engine::Ref<engine::Node>& success, const engine::Ref<engine::Node>& fail,
                           int threshold) {
    SetActive(success, held >= threshold);
    SetActive(fail, held < threshold);
  };
  // Without event data the tier icons keep their authored state, while the rest of the popup takes
  // its failure look.
  if (info) {
    tier(bronzeGiftSuccessIcon, bronzeGiftFailIcon, info->bronzeRewardAt);
    tier(silverGiftSuccessIcon, silverGiftFailIcon, info->silverRewardAt);
    tier(goldGiftSuccessIcon, goldGiftFailIcon, info->goldRewardAt);
  }
  // Gold alone decides the overall look. With 25 held and tiers at 10, 20 and 30, the bronze and
  // silver icons show success, yet the background, picture and texts are those of failure.
  const bool isGold = info && held >= info->goldRewardAt;
  if (bg) bg->SetSprite(isGold ? successBgSprite : failBgSprite);
  for (const auto* part : {&successVovor, &successInfo, &successInfoSub, &successTitle})
    SetActive(*part, isGold);
  for (const auto* part : {&failVovor, &failInfo, &failInfoSub, &failTitle}) SetActive(*part, !isGold);
  if (characters) {
    characters->HideCharacters(node->name);
    isHolding = true;
  }
  OnTap(ContinueButton, &WeeklyEventFinishPopup::OnContinueButtonClick);
  OnTap(CloseButton, &WeeklyEventFinishPopup::OnCloseButtonClick);
}

void WeeklyEventFinishPopup::OnClose() {
  BasePopup::OnClose();
  // OnStart sets the flag only when there is a character manager, so a popup that hid nobody
  // releases nobody.
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(node->name);
}

}  // namespace quimbrell
