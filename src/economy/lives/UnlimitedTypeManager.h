#pragma once

#include "core/managers/BaseManager.h"
#include "data/timers/ITimeRegister.h"
#include "economy/ExchangeData.h"

namespace quimbrell {

class LifeManager;
class MockScoreManager;
class TimeManager;

struct UnlimitedTypeActivatedSignal {
  UnlimitedType SubType = UnlimitedType::Invalid;
};
struct UnlimitedTypeExtendedSignal {
  UnlimitedType SubType = UnlimitedType::Invalid;
};
struct UnlimitedTypeFinishedSignal {
  UnlimitedType SubType = UnlimitedType::Invalid;
};

// Lives and boosters that are free for a while. Its persistent timers are all the state there is.
class UnlimitedTypeManager : public BaseManager, public ITimeRegister {
 public:
  static constexpr char TimerKeyPrefix[] = "Unlimited";
  static constexpr char Seperator = '-';

  bool IsActive(UnlimitedType subType) const;
  int GetRemainingTime(UnlimitedType subType) const;  // in seconds

  // Starts a period, or lengthens the one that is running. Neither can fail.
  bool Activate(UnlimitedType subType, int duration, int reasonId, int reasonItemId = 0);
  bool End(UnlimitedType subType);

  void onTimeFinish(const std::string& key, int callTimes) override;

 private:
  static std::string GetTimerKey(UnlimitedType subType);
  static int GetDiffType(UnlimitedType subType);

  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  engine::Inject<TimeManager> timers;
  engine::Inject<LifeManager> lives;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<engine::SignalBus> signalBus;
};

}  // namespace quimbrell
