/*
 * Runs a routine that recomputes a duration from the server's clock at every step, down to or up
 * from a stored instant, and hands it to the base class for display. Setting a new target restarts
 * the routine. OnStart and OnEnable restart it too, so a target set before the start or on an
 * inactive node is picked up later.
 */
#include "core/localization/time/TimeDifferenceUI.h"

#include "backend/sdk/Timestamp.h"
#include "engine/scene/Node.h"

namespace quimbrell {

using engine::TimeSpan;
using NimbCore::Timestamp;

ENGINE_COMPONENT(TimeDifferenceUI);

void TimeDifferenceUI::OnStart() {
  TimeSpanUI::OnStart();
  StartUpdater();
}

void TimeDifferenceUI::SetCountdown(int leftSeconds, float period) {
  SetCountdown(Timestamp::GetServerDateTime() + std::chrono::seconds(leftSeconds), period);
}

void TimeDifferenceUI::SetCountdown(engine::DateTime time, float period) { Count(time, period, true); }

void TimeDifferenceUI::SetCountUp(engine::DateTime startTime, float period) {
  Count(startTime, period, false);
}

void TimeDifferenceUI::SetCompleteCallback(engine::Owner owner, engine::Action<> callback) {
  // An empty callback just clears the old one and is not wrapped by Guard.
  _completeCallback = nullptr;
  if (callback) _completeCallback = engine::Guard(owner, std::move(callback));
}

void TimeDifferenceUI::SetTickCallback(engine::Owner owner, engine::Action<int> callback) {
  _tickCallback = nullptr;
  if (callback) _tickCallback = engine::Guard(owner, std::move(callback));
}

void TimeDifferenceUI::Count(engine::DateTime time, float period, bool isCountDown) {
  _targetTime = time;
  _updatePeriod = period;
  _isCountDown = isCountDown;
  StartUpdater();
}

void TimeDifferenceUI::StartUpdater() {
  StopUpdater();
  if (IsStarted && _targetTime && node->IsActive()) engine::Run(updates, KeepUpdating());
}

// Callbacks are called as copies, since they may replace themselves.
engine::Routine TimeDifferenceUI::KeepUpdating() {
  while (true) {
    RefreshActiveDuration();
    // The tick also comes at zero, just before the completion.
    if (const auto tick = _tickCallback) tick(static_cast<int>(engine::ToSeconds(Duration)));
    if (_isCountDown && Duration == TimeSpan::zero()) break;
    co_await engine::Seconds(_updatePeriod);
  }
  if (const auto complete = _completeCallback) complete();
}

void TimeDifferenceUI::RefreshActiveDuration() {
  const TimeSpan left = *_targetTime - Timestamp::GetServerDateTime();
  // Clamped at zero, a countdown past its target still meets the equality test that ends it, and a
  // count up whose start is 5 s ahead shows 0 until then.
  SetTimeSpan(std::max(_isCountDown ? left : -left, TimeSpan::zero()));
}

}  // namespace quimbrell
