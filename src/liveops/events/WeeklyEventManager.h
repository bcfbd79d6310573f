#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "core/managers/BaseManager.h"
#include "economy/ExchangeData.h"
#include "match3/model/Vocabulary.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class DataManager;
class ExchangeManager;
class InventoryManager;
class MockScoreManager;
class PopupManager;
class RewardPackManager;

ENGINE_ENUM(WeeklyEventType, None, DeliveryEvent, OrangeEvent, StreakEvent);

// One scheduled event. Window days count from Sunday (0) and hours are UTC.
struct WeeklyEventInfo {
  void Fields(engine::Archive& a);

  int id = 0;
  WeeklyEventType eventType = WeeklyEventType::None;
  ScoreType scoreType = ScoreType::Invalid;
  int startDay = 0;
  int endDay = 0;
  int startHour = 0;
  int endHour = 0;
  int endDateMarginInSeconds = 0;  // an event with this little time left does not start any more
  int everyXWeek = 1;
  int weekMargin = 0;
  int minLevel = 0;
  int bronzeRewardAt = 0;
  int silverRewardAt = 0;
  int goldRewardAt = 0;  // completes the event; the currency stops there
  int firstTryReward = 0;
  int normalReward = 0;
  std::string bronzeRewardPackName;
  std::string silverRewardPackName;
  std::string goldRewardPackName;
};

class WeeklyEventCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  std::vector<WeeklyEventInfo> weeklyEvents;  // in the order of the catalogue
  std::map<int, WeeklyEventInfo*> weeklyEventDic;
};

struct WeeklyEventStartedSignal {
  WeeklyEventType weeklyEventType = WeeklyEventType::None;
};
struct WeeklyEventEndedSignal {
  WeeklyEventType weeklyEventType = WeeklyEventType::None;
};
struct WeeklyEventCompletedSignal {
  WeeklyEventType weeklyEventType = WeeklyEventType::None;
};
struct WeeklyEventRefreshUISignal {};

// The weekly delivery, orange and streak events: when each opens and closes on the server's clock, its
// currency, and whether this week's has been completed. Its timers run only in the main scene.
class WeeklyEventManager : public BaseManager {
 public:
  static constexpr char WeeklyEventCollectionPath[] = "WeeklyEvents";
  static constexpr std::int64_t januaryOneMonday = 1514764800;  // 2018-01-01 00:00 UTC

  struct Window {
    std::int64_t start = 0;
    std::int64_t end = 0;
  };

  int GetEventId(WeeklyEventType type) const;
  // Null when the catalogue has no event of that type: the event is then absent.
  const WeeklyEventInfo* GetEventInfo(WeeklyEventType type) const;
  // For debug commands, which change a definition in memory and then call ResetEvent.
  WeeklyEventInfo* EditEventInfo(int id) { return const_cast<WeeklyEventInfo*>(Find(id)); }
  // Ignores the clock: a level that began in the window ends in it.
  bool IsEventActive(WeeklyEventType type) const;
  std::int64_t GetRemainingTime(WeeklyEventType type) const;  // seconds; negative after the end
  void CompleteEvent(WeeklyEventType type);
  void CheckEvents();
  void ResetEvent(int id);

  // A won level's gains: the delivery packages, or the oranges earned on the board, and the lowest tier that
  // they cross, with its pack. They are committed now and granted by SubmitLevelRewards.
  void CommitLevelWin(bool hasGoals, int tryCount, int oranges);
  void SubmitLevelRewards();
  // The streak that a level puts at stake at its first move, when the streak event runs and none of its
  // pre-level boosters is disabled; a win gives it back one higher.
  void StakeStreak(bool isEligible);
  bool IsStreakStaked() const { return isStreakStaked; }
  int StakedStreak() const { return stakedStreak; }
  // A level given up after its first move loses what it staked.
  void LoseStreak();
  // The streak pack that the next level starts with: 1 to 4, or 0 for none.
  int StreakPack() const;
  // Oranges that a created power-up earns, given what the level has earned so far.
  int OrangeMergeReward(Match3::DropType powerUp, int earnedSoFar) const;
  // What the last won level gained of the event's currency, and the tier it reached (0 for none).
  int LastLevelGain() const { return lastGain; }
  int LastLevelTier() const { return lastTier; }
  // The pack of that tier; empty when its name is not in the pack catalogue.
  const std::vector<ExchangeData>& LastLevelTierRewards() const { return lastTierRewards; }
  WeeklyEventType LastLevelEvent() const { return lastEvent; }

  std::int64_t CalculateStartDateTime(const WeeklyEventInfo& info) const;
  std::int64_t CalculateEndDateTime(const WeeklyEventInfo& info) const;

  // The rules of the calendar, on Unix seconds.
  static int WeekNumber(std::int64_t now);
  static bool RunsInWeek(const WeeklyEventInfo& info, int week);
  static std::int64_t CalculateDateTime(std::int64_t now, int day, int hour);
  static Window WindowOf(const WeeklyEventInfo& info, std::int64_t now);

 private:
  bool CanInitialize() const override;
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;
  void OnPauseChanged(bool paused) override;

  engine::Routine EventTimer(int id);
  void StartTimer(const WeeklyEventInfo& info);
  void StopTimers();
  void ClearPreviousEventTimes(const WeeklyEventInfo& info);
  void ResetCurrency(const WeeklyEventInfo& info);
  void ResetExtraCurrencies(const WeeklyEventInfo& info);
  void ZeroScore(ScoreType score, int reason);
  void QueueStartPopup(WeeklyEventType type);
  void QueueFinishPopup(WeeklyEventType type);
  const WeeklyEventInfo* Find(int id) const;
  static std::int64_t Now();

  engine::Inject<DataManager> dataManager;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<ExchangeManager> exchange;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<PopupManager> popups;
  engine::Inject<engine::SignalBus> signalBus;

  struct Pending {
    ExchangeData exchange;
    int reason = 0;
  };
  void CommitTier(const WeeklyEventInfo& info, int old, int now, int firstReason);

  engine::Inject<RewardPackManager> packs;
  std::vector<Pending> pending;
  int lastGain = 0;
  int lastTier = 0;
  std::vector<ExchangeData> lastTierRewards;
  WeeklyEventType lastEvent = WeeklyEventType::None;
  bool isStreakStaked = false;
  int stakedStreak = 0;

  std::shared_ptr<WeeklyEventCollection> collection;
  std::map<int, std::int64_t> startTimes;
  std::map<int, std::int64_t> completeTimes;
  // Completed, and not yet announced by a check. Saved with the completion, so that a kill before the next
  // check still brings the finish popup.
  std::set<int> completedBuffer;
  std::map<int, engine::RoutineHandle> timers;
};

}  // namespace quimbrell
