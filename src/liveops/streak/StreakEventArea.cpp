/*
 * Creates the streak meter inside a popup and tells it which streak values to animate.
 * StreakEventArea::OnStart() compares the seen and held streaks, records the seen one as caught up
 * outside warning mode, and passes the values to the meter, which only stores them until its own
 * OnStart() plays them.
 */
#include "liveops/streak/StreakEventArea.h"

#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "core/localization/time/TimeDifferenceUI.h"
#include "core/popups/PopupManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "liveops/events/EventPopups.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/level/LevelManager.h"

namespace quimbrell {

ENGINE_COMPONENT(StreakFunMeter);
ENGINE_COMPONENT(StreakEventArea);

namespace {
// Loaded once, and kept for every later area.
std::shared_ptr<engine::Template>& MeterTemplate() {
  static std::shared_ptr<engine::Template> meter;
  return meter;
}
}  // namespace

void StreakFunMeter::Fields(engine::Archive& a) {
  a("Animator", Animator);
  a("InfoButton", InfoButton);
  a("Timer", Timer);
}

void StreakFunMeter::SetInfoButton(bool active) {
  if (InfoButton) InfoButton->node->SetActive(active);
}

// Only stores the values; OnStart() reads them once, so this has to be called before it.
void StreakFunMeter::Set(bool warning, int currentStreak, int oldStreak) {
  isWarning = warning;
  current = currentStreak;
  old = oldStreak;
}

void StreakFunMeter::OnStart() {
  if (!Animator) Animator = node->Get<engine::Animator>();
  if (InfoButton) InfoButton->onClick.Subscribe(this, [this] { OnInfoClick(); });
  if (Timer) {
    // An event already past its end shows zero, not a negative time.
    Timer->SetCountdown(
        static_cast<int>(std::max<std::int64_t>(0, events->GetRemainingTime(WeeklyEventType::StreakEvent))));
  }
  if (isWarning) {
    // State names count from one: an old streak of 2 plays Danger_3. Returning from this branch
    // keeps PlayWarning()'s -1 from reaching the animator.
    Animator->Play(fmt::format("Danger_{}", old + 1));
    Animator->Update(0);
    return;
  }
  Animator->Play(fmt::format("{}_idle", old + 1));
  Animator->Update(0);
  Animator->SetInt("End", current);
}

void StreakFunMeter::OnInfoClick() {
  if (loadingManager->IsLoading()) return;
  popups->HideActivePopup();
  popups->Show<StreakEventInfoPopup>();
}

void StreakEventArea::Fields(engine::Archive& a) {
  a("Animator", Animator);
  a("HideObject", HideObject);
  a("InfoIcon", InfoIcon);
  a("WarnMode", WarnMode);
}

void StreakEventArea::OnStart() {
  // Either early return leaves HideObject as it was and Meter() null.
  if (!events->IsEventActive(WeeklyEventType::StreakEvent)) return;
  const int level = levelManager->GetLevelToLoad();
  if (levelManager->IsAnyBoosterDisabled(level, Match3::LevelType::Master)) return;

  if (HideObject) HideObject->SetActive(false);
  if (!MeterTemplate()) MeterTemplate() = engine::Assets::Load<engine::Template>("StreakFunMeter");
  meter = engine::Instantiate<StreakFunMeter>(MeterTemplate(), node);
  meter->SetInfoButton(engine::Scenes::Active().Name() == SceneNames::Main && InfoIcon);

  const int seen = inventory->GetValue(ScoreType::StreakSeen);
  const int current = inventory->GetValue(ScoreType::Streak);
  if (WarnMode) {
    // A warning only reads the seen streak and skips the catch-up below.
    meter->PlayWarning(seen);
    return;
  }
  if (seen != current) {
    // The exchange carries the difference: seen 2 and held 5 gives +3, seen 5 and held 0 gives -5.
    const ExchangeData catchUp = ExchangeData::Of(ScoreType::StreakSeen, current - seen);
    exchange->CommitExchange(catchUp, 0);
    exchange->SubmitExchange(catchUp, 0);
    signalBus->Fire(StreakPlayRefreshSignal{});
  }
  // The seen value was read before the exchange, so the animation still starts from the old
  // streak.
  meter->PlayChange(current, seen);
}

void StreakEventArea::PlayExit() {
  if (Animator && Animator->HasState("StreakEventArea_Exit")) Animator->Play("StreakEventArea_Exit");
}

}  // namespace quimbrell
