#pragma once

#include "core/managers/BaseService.h"
#include "data/timers/ITimeRegister.h"

namespace engine {
class SignalBus;
}  // namespace engine

namespace quimbrell {

class DataManager;
class GameConfigurationManager;
class Match3ResultTracker;
class MockScoreManager;
class NotificationManager;
class TimeManager;
class TutorialManager;

struct TipLevelActivationSignal {
  bool Activated = false;
};

// Tip levels are bonus levels with a numbering of their own. A customer offers one, it stays on offer for a
// day, and playing it uses that day up.
class TipManager : public BaseService, public ITimeRegister {
 public:
  ENGINE_NESTED_ENUM(TipState, NotAvailable, WaitingPlay, WaitingActivation, Tutorial, Active, Cooldown);

  static constexpr char ActiveTimeKey[] = "TipLevelActive";
  static constexpr char CooldownTimeKey[] = "TipLevelCooldown";
  static constexpr char MinLevelConfigKey[] = "UnlockLevel.TipLevels";
  static constexpr char MaxTipLevelConfigKey[] = "MaxTipLevel";
  static constexpr char DurationCofigKey[] = "TipLevelDuration";
  static constexpr char NotificationDelayConfigKey[] = "TipLevelNotificationDelay";

  void CheckState();
  TipState GetState() const { return State; }
  // The customer's TipBalloon calls this when it is opened.
  void TipLevelActivated();
  void TipLevelStarted();
  void DeleteTimeKeys();

  // In seconds; 0 without the timer.
  int GetRemainingTime() const { return SecondsLeft(ActiveTimeKey); }
  int GetCooldownTime() const { return SecondsLeft(CooldownTimeKey); }

  int GetTipLevel() const;
  void SetTipLevel(int level);
  void IncreaseTipLevel() { SetTipLevel(GetTipLevel() + 1); }
  int ClampLevel(int level) const;  // after the last tip level comes the first again

  void onTimeFinish(const std::string& key, int callTimes) override;
  void Dispose() override { ScheduleReminder(); }

  bool IsCurrentLevelTip = false;  // from the start of a tip level until another level is entered

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void OnApplicationPause(bool paused) override;

  TipState DeriveState() const;
  void EndOffer();
  int SecondsLeft(const char* key) const;
  void ScheduleReminder();
  void CancelReminder();

  engine::Inject<TimeManager> timers;
  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<Match3ResultTracker> resultTracker;
  engine::Inject<TutorialManager> tutorials;
  engine::Inject<DataManager> dataManager;
  engine::InjectOptional<NotificationManager> notifications;
  engine::Inject<engine::SignalBus> signalBus;

  TipState State = TipState::NotAvailable;
  int _maxTipLevel = 0;
};

}  // namespace quimbrell
