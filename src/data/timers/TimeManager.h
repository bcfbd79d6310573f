#pragma once

#include "core/managers/BaseManager.h"
#include "data/timers/ActiveEntryLog.h"
#include "data/timers/ITimeRegister.h"

namespace quimbrell {

class DataManager;

// A timer that is being waited for.
struct ActiveTimeEntry : TimeEntry {
  float GetSecondsToFinish() const;  // negative when overdue

  engine::Action<const std::string& /*clientObjectKey*/, int /*callTimes*/> onComplete;
  bool isEntryDisabled = false;
};

// Countdowns that run on server time and survive restarts. A client is a node with an ITimeRegister on it;
// a timer is found by the node's name and a key of the client's choosing. After a load the saved timers lie
// dormant until their client binds them again, and one that is overdue then finishes at once:
//
//   timers->reboundAllUnboundedTimeEntries(node);
//   if (!timers->activeEntryLogExists(node, "Gift")) timers->startTimeEntry(node, "Gift", 3600);
//
// Whatever is refused is logged, and answered with false or nothing.
class TimeManager : public BaseManager {
 public:
  using Client = engine::Ref<engine::Node>;
  using Entry = std::shared_ptr<ActiveTimeEntry>;
  using EntryLog = std::shared_ptr<ActiveEntryLog>;

  // Gives the subscribe key.
  std::string startTimeEntry(Client client, const std::string& key, float durationSeconds,
                             bool isRepeating = false);

  bool reboundTimeEntry(Client client, const std::string& key);
  bool reboundTimeEntry(const Entry& entry);
  void reboundAllTimeEntries(Client client);
  void reboundAllUnboundedTimeEntries(Client client);
  void restartAllActiveEntries();

  // These change a dormant timer and bind it, or start one where there is none. One that is running goes on
  // as it was, and only its log changes.
  void updateAndReboundTimeEntry(Client client, const std::string& key, engine::DateTime endDate,
                                 std::optional<engine::DateTime> beginDate = {});
  void updateAndReboundTimeEntry(Client client, const std::string& key, float durationSeconds,
                                 bool isRepeating);

  // Makes it dormant. Its time goes on counting.
  void unboundAndFreezeTimeEntry(const Entry& entry);

  bool deleteTimeEntry(const std::string& subscribeKey);
  bool deleteTimeEntry(Client client, const std::string& key);
  // The same, but a timer that does not exist is no error.
  bool deleteTimeEntryLog(std::string subscribeKey);  // a copy, since it may belong to what is deleted
  bool deleteTimeEntryLog(Client client, const std::string& key);

  // Running timers.
  Entry getActiveEntry(const std::string& subscribeKey) const;
  Entry getActiveEntry(Client client, std::string_view key) const;
  Entry getActiveEntry(std::string_view clientName, std::string_view key) const;
  bool activeEntryExists(const auto&... timer) const { return getActiveEntry(timer...) != nullptr; }

  // Running and dormant ones.
  EntryLog getActiveEntryLog(const std::string& subscribeKey) const;
  EntryLog getActiveEntryLog(Client client, std::string_view key) const;
  EntryLog getActiveEntryLog(std::string_view clientName, std::string_view key) const;
  bool activeEntryLogExists(const auto&... timer) const { return getActiveEntryLog(timer...) != nullptr; }
  bool IsEntryCompleted(std::string_view clientName, std::string_view key) const;
  std::vector<std::string> getClientObjectKeys(Client client) const;
  std::vector<std::string> getClientUnboundedObjectsKeys(Client client) const;

  // What every wait is multiplied by: a developer sets the preference "TimeScale" to speed timers up.
  static float GetCheatTimeScale();

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;
  void OnPauseChanged(bool paused) override;
  void Pause();
  void Resume();

  std::string generateUniqueKey() const;
  Entry Bind(ActiveEntryLog& log, engine::Ref<ITimeRegister> receiver);
  bool ValidateActiveTimeEntry(const Entry& entry) const;
  void syncAndStartActiveEntry(const Entry& entry);
  void CatchUp(const Entry& entry);
  engine::Routine waitFor(Entry entry);
  void Repeat(const Entry& entry);
  void Finish(const Entry& entry);
  void SetBeginDate(ActiveTimeEntry& entry, engine::DateTime beginDate);
  bool StopWaiting(const std::string& subscribeKey);

  engine::Inject<DataManager> dataManager;
  engine::OrderedMap<std::string, Entry> activeEntries;  // by subscribe key; each has a log
  ActiveTimeEntryLogCollection logs;
};

}  // namespace quimbrell
