#pragma once

#include "core/localization/time/TimeSpanUI.h"

namespace quimbrell {

// Counts down to, or up from, an instant of the server's clock, while its node is active.
class TimeDifferenceUI : public TimeSpanUI {
 public:
  // `period` is the number of seconds between updates.
  void SetCountdown(int leftSeconds, float period = 1);
  void SetCountdown(engine::DateTime time, float period = 1);
  void SetCountUp(engine::DateTime startTime, float period = 1);
  void StopUpdater() { updates.Renew(); }

  // Each replaces the one before. The first is called when a countdown is at zero, which ends it.
  void SetCompleteCallback(engine::Owner owner, engine::Action<> callback);
  void SetTickCallback(engine::Owner owner, engine::Action<int> callback);

 private:
  void OnStart() override;
  void OnEnable() override { StartUpdater(); }
  void OnDisable() override { StopUpdater(); }

  void Count(engine::DateTime time, float period, bool isCountDown);
  void StartUpdater();
  engine::Routine KeepUpdating();
  void RefreshActiveDuration();

  engine::Action<int> _tickCallback;
  engine::Action<> _completeCallback;
  std::optional<engine::DateTime> _targetTime;
  float _updatePeriod = 1;
  bool _isCountDown = true;
  engine::Lifetime updates;  // owns the routine, which a callback may replace even in its first step
};

}  // namespace quimbrell
