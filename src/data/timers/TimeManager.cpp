/*
 * Runs countdowns as coroutines over two forms of a timer: a log that is saved, and an active
 * entry while it is waited for. Starting or rebinding joins the two under the subscribe key, then
 * waitFor sleeps until the end and hands over to Repeat or Finish, which call the client. A timer
 * found overdue on rebinding goes straight to CatchUp or Finish. A log's isBounded has to be true
 * while its entry is waited for, or the timer could be bound twice. Pausing ends the waits, and
 * resuming computes them anew from the begin dates.
 */
#include "data/timers/TimeManager.h"

#include <algorithm>

#include "backend/sdk/Timestamp.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/sections/SavedDate.h"
#include "data/store/DataManager.h"
#include "engine/base/Text.h"
#include "engine/crypto/Uuid.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {
namespace {

using engine::DateTime;

constexpr std::string_view ClassName = "TimeManager";

DateTime Now() { return NimbCore::Timestamp::GetServerDateTime(); }

float SecondsBetween(DateTime from, DateTime to) { return static_cast<float>(engine::ToSeconds(to - from)); }

// Ten thousand years at most either way: a damaged save, or a setting, may give a length that no date can be
// moved by.
float Limited(float durationSeconds) {
  constexpr float longest = 10'000 * 365.25f * 86'400;
  return std::clamp(durationSeconds, -longest, longest);
}

// The scale shortens the wait, not the stored duration: with TimeScale 60 an entry of 3600 seconds
// gives 60.
float PeriodOf(const TimeEntry& entry) { return TimeManager::GetCheatTimeScale() * entry.durationSeconds; }

float SecondsToWait(const TimeEntry& entry) {
  return SecondsBetween(Now(), entry.beginDate + engine::FromSeconds(PeriodOf(entry)));
}

bool Refuse(const std::string& reason, LogPriority priority = LogPriority::HIGH,
            LogManager::Place place = LogManager::Place::current()) {
  LogManager::sendLogErrorEvent(reason, priority, {}, {}, {}, 0, place);
  return false;
}

bool CanUpdate(TimeManager::Client client) {
  if (!client) return Refuse("Given GO is null", LogPriority::LOW);
  return client->Get<ITimeRegister>() ||
         Refuse("Can't update if SceneObjects doesn't have ITimeRegister on it", LogPriority::LOW);
}

// CatchUp divides by the period and Repeat waits for it again and again, so a repeating timer is
// refused zero or less. A single one may have it, and is due at once.
bool HasPeriod(float durationSeconds, bool isRepeating) {
  return !isRepeating || durationSeconds > 0 || Refuse("A repeating time entry needs a positive duration");
}

}  // namespace

float ActiveTimeEntry::GetSecondsToFinish() const { return SecondsBetween(Now(), EndDate()); }

// A setting of zero or below counts as 1, which also keeps the division sound.
float TimeManager::GetCheatTimeScale() {
  return 1.f / static_cast<float>(std::max(engine::Preferences::GetInt("TimeScale"), 1));
}

bool TimeManager::CanInitialize() const { return BaseManager::CanInitialize() && dataManager->IsReady(); }

engine::Routine TimeManager::InitializeManager() {
  LoadData();
  SetManagerReady();
  co_return;
}

void TimeManager::LoadData() {
  activeEntries.clear();
  logs.activeEntryLogs.clear();
  // isBounded is not saved and starts false, so every loaded timer is dormant until its client
  // binds it. A stored length that is not positive drops the repetition, in line with HasPeriod.
  for (const auto& [subscribeKey, saved] : dataManager->GetData<NimbTimeEntryData>()->TimeEntryList) {
    // A timer whose begin cannot be read starts over, so that its client still hears from it.
    logs.activeEntryLogs.push_back(std::make_shared<ActiveEntryLog>(TimeEntry{
        .subscribeKey = subscribeKey,
        .clientName = saved.ClientName,
        .clientObjectKey = saved.ClientObjectKey,
        .beginDate = ParseSavedDate(saved.BeginDate).value_or(Now()),
        .durationSeconds = Limited(saved.DurationSeconds),
        .isRepeating = saved.IsRepeating != 0 && saved.DurationSeconds > 0,
    }));
  }
  LogManager::sendLogEvent("NimbData is loaded", LogPriority::LOW, ClassName, "LoadNimbData");
}

void TimeManager::SaveData(bool isImmediate) {
  const auto section = dataManager->GetData<NimbTimeEntryData>();
  // The section is rebuilt from the logs, so a removed timer vanishes from the save too. Running
  // and dormant ones are both written.
  section->TimeEntryList.clear();
  for (const EntryLog& log : logs.activeEntryLogs) {
    section->TimeEntryList[log->subscribeKey] = {
        .ClientName = log->clientName,
        .ClientObjectKey = log->clientObjectKey,
        .DurationSeconds = log->durationSeconds,
        .IsRepeating = log->isRepeating,
        .BeginDate = FormatSavedDate(log->beginDate),
    };
  }
  dataManager->SetData(section, isImmediate);
  LogManager::sendLogEvent("NimbData Save", LogPriority::LOW, ClassName, "SaveNimbData");
}

void TimeManager::OnPauseChanged(bool paused) {
  // Before the load the logs are empty, and SaveData would then put an empty list in place of the
  // stored timers.
  if (IsReady()) paused ? Pause() : Resume();
}

void TimeManager::Pause() {
  if (logs.getUnboundEntryCount() > 0) {
    LogManager::sendLogWarningEvent(
        fmt::format("All Entry Count: {} Unbounded Entry Count: {} Bound Entry Count: {}",
                    logs.activeEntryLogs.size(), logs.getUnboundEntryCount(), logs.getboundEntryCount()),
        LogPriority::LOW, ClassName, "Pause");
  }
  Save();
  // The entries stay in activeEntries, which is how Resume finds them. Their logs must be unbound
  // here, or reboundTimeEntry would refuse each one as already bound.
  logs.unboundAll();
  StopAllRoutines();
}

void TimeManager::Resume() {
  // Over a copy, because the clients' callbacks start and delete timers.
  for (const auto snapshot = activeEntries; const auto& [subscribeKey, entry] : snapshot) {
    // An earlier callback may have deleted or replaced this timer, and the snapshot's entry is
    // then stale.
    if (getActiveEntry(subscribeKey) != entry) continue;
    try {
      reboundTimeEntry(entry);
    } catch (const std::exception& error) {
      LogManager::sendLogErrorEvent(fmt::format("OnResume Rebound Error{}", error.what()));
    }
  }
}

void TimeManager::restartAllActiveEntries() {
  logs.unboundAll();
  // Without the stop, the old waits would run beside the new ones and report a timer twice.
  StopAllRoutines();
  Resume();
}

std::string TimeManager::startTimeEntry(Client client, const std::string& key, float durationSeconds,
                                        bool isRepeating) {
  if (!client) {
    Refuse("Can't subscribe with a null SceneObject");
    return {};
  }
  if (activeEntryLogExists(client, key)) {
    LogManager::sendLogErrorEvent("Duplicate time entry", LogPriority::HIGH, ClassName, "startTimeEntry",
                                  {{"clientObjectKey", key}, {"durationSeconds", durationSeconds}});
  }
  const auto receiver = client->Get<ITimeRegister>();
  if (!receiver) Refuse("Can't subscribe if SceneObjects doesn't have ITimeRegister on it");
  if (!receiver || !HasPeriod(durationSeconds, isRepeating)) return {};

  const auto log = std::make_shared<ActiveEntryLog>(
      TimeEntry{generateUniqueKey(), client->name, key, Now(), Limited(durationSeconds), isRepeating});
  logs.activeEntryLogs.push_back(log);
  Run(waitFor(Bind(*log, receiver)));
  Save();
  return log->subscribeKey;
}

std::string TimeManager::generateUniqueKey() const {
  while (true) {
    // Checked against the logs, so the keys of dormant timers count as taken too. Without its four
    // hyphens a 36-character UUID leaves 32 characters.
    std::string key = engine::ReplaceAll(engine::Uuid::New(), "-", "");
    if (!activeEntryLogExists(key)) return key;
  }
}

TimeManager::Entry TimeManager::Bind(ActiveEntryLog& log, engine::Ref<ITimeRegister> receiver) {
  log.isBounded = true;
  // The entry gets its own copy of the fields, so a later change to the log does not reach a
  // running wait, and SetBeginDate has to write both.
  const auto entry = std::make_shared<ActiveTimeEntry>(static_cast<const TimeEntry&>(log));
  entry->onComplete = engine::Guard(receiver, std::bind_front(&ITimeRegister::onTimeFinish, receiver.Get()));
  return activeEntries[log.subscribeKey] = entry;
}

bool TimeManager::reboundTimeEntry(Client client, const std::string& key) {
  if (!client) return Refuse("Can't rebound with a null SceneObject");
  const auto receiver = client->Get<ITimeRegister>();
  if (!receiver) return Refuse("Can't rebound if SceneObjects doesn't have ITimeSubscriber on it");
  const EntryLog log = getActiveEntryLog(client, key);
  if (!log) {
    return Refuse(
        "Can't rebound SceneObject. The given ClienName-ClientObjectKey combination does not exists in logs");
  }
  if (log->isBounded) return Refuse(fmt::format("The Entry is already bound: {}->{}", client->name, key));

  // For an overdue timer the client is called inside this line. The save after it then stores the
  // begin date or the removal that came out of it.
  syncAndStartActiveEntry(Bind(*log, receiver));
  Save();
  return true;
}

bool TimeManager::reboundTimeEntry(const Entry& entry) {
  if (!ValidateActiveTimeEntry(entry)) return false;
  const EntryLog log = getActiveEntryLog(entry->subscribeKey);
  if (log->isBounded) return Refuse("Can't rebound ActiveEntry. The Entry is already bound");

  log->isBounded = true;
  // A frozen entry stays disabled, as its old wait may not have run out yet. A copy takes its place.
  if (!activeEntryExists(entry->subscribeKey)) {
    LogManager::sendLogWarningEvent(
        "ActiveEntry Rebound Warning: The Active entry is not in activeEntries dict. Adding it to there.");
    const Entry copy = activeEntries[entry->subscribeKey] = std::make_shared<ActiveTimeEntry>(*entry);
    copy->isEntryDisabled = false;
  }
  // The lookup returns its own shared pointer, which keeps the entry alive while Finish erases it
  // from activeEntries.
  syncAndStartActiveEntry(getActiveEntry(entry->subscribeKey));
  Save();
  return true;
}

bool TimeManager::ValidateActiveTimeEntry(const Entry& entry) const {
  if (!entry) return Refuse("Can't sync with a null ActiveEntry");
  if (!entry->onComplete)
    return Refuse("Can't sync with an ActiveTimeEntry that doesn't have a 'onComplete' method");
  return activeEntryLogExists(entry->subscribeKey) ||
         Refuse("Can't sync ActiveEntry. The given key does not exists in log.");
}

void TimeManager::reboundAllTimeEntries(Client client) {
  // The keys are a copy, as an overdue timer removes its log while this loop runs. A timer already
  // bound is refused and logged.
  for (const std::string& key : getClientObjectKeys(client)) reboundTimeEntry(client, key);
}

void TimeManager::reboundAllUnboundedTimeEntries(Client client) {
  for (const std::string& key : getClientUnboundedObjectsKeys(client)) reboundTimeEntry(client, key);
}

void TimeManager::updateAndReboundTimeEntry(Client client, const std::string& key, DateTime endDate,
                                            std::optional<DateTime> beginDate) {
  if (!CanUpdate(client)) return;
  const EntryLog log = getActiveEntryLog(client, key);
  if (log && beginDate) log->beginDate = *beginDate;
  // The length is measured from the log's begin, or from now where startTimeEntry will begin a new
  // timer. A log begun 100 seconds ago with an end 50 seconds ahead gets 150.
  updateAndReboundTimeEntry(client, key, SecondsBetween(log ? log->beginDate : Now(), endDate), false);
}

void TimeManager::updateAndReboundTimeEntry(Client client, const std::string& key, float durationSeconds,
                                            bool isRepeating) {
  if (!CanUpdate(client) || !HasPeriod(durationSeconds, isRepeating)) return;
  const EntryLog log = getActiveEntryLog(client, key);
  if (!log) {
    startTimeEntry(client, key, durationSeconds, isRepeating);
    return;
  }
  log->durationSeconds = Limited(durationSeconds);
  log->isRepeating = isRepeating;
  reboundTimeEntry(client, key);
}

void TimeManager::syncAndStartActiveEntry(const Entry& entry) {
  // A begin in the future would stretch the wait: 500 seconds ahead with a period of 60 would make
  // 560. The period starts from now instead.
  if (entry->isRepeating && entry->beginDate > Now()) {
    LogManager::sendLogEvent(fmt::format("Time travel on {} {}", entry->clientName, entry->clientObjectKey),
                             LogPriority::NORMAL, ClassName, "syncAndStartActiveEntry");
    entry->beginDate = Now();
  }
  // A timer of 60 seconds begun 20 ago waits the other 40. Begun 90 ago, it finishes at once, or
  // catches up if it repeats.
  if (SecondsToWait(*entry) > 0) {
    Run(waitFor(entry));
  } else if (entry->isRepeating) {
    CatchUp(entry);
  } else {
    Finish(entry);
  }
}

// Reports the missed periods in one call, and keeps the timer's phase.
void TimeManager::CatchUp(const Entry& entry) {
  const double elapsed = engine::ToSeconds(Now() - entry->beginDate);
  const double period = PeriodOf(*entry);
  // With a period of 60 and 150 seconds elapsed, the begin moves to 30 seconds ago, the next wait
  // is 30, and callTimes is 2. The begin has to move first, since waitFor computes its wait from
  // it.
  SetBeginDate(*entry, Now() - engine::FromSeconds(std::fmod(elapsed, period)));
  Run(waitFor(entry));
  // The cap keeps a huge quotient within int, as the cast would otherwise be undefined.
  entry->onComplete(entry->clientObjectKey, static_cast<int>(std::min<double>(elapsed / period, INT32_MAX)));
}

// The entry is taken by value, so the coroutine's frame owns it across the wait, even after it has
// left activeEntries.
engine::Routine TimeManager::waitFor(Entry entry) {
  const float seconds = SecondsToWait(*entry);
  if (seconds < 0) LogManager::sendLogWarningEvent("Wait time is negative. Investigate what causes this");
  co_await engine::RealSeconds(seconds);
  // StopWaiting does not end the routine, so a removed entry still wakes here and then does
  // nothing.
  if (!entry->isEntryDisabled) entry->isRepeating ? Repeat(entry) : Finish(entry);
}

void TimeManager::Repeat(const Entry& entry) {
  // The begin has to be set before the callback: a client that deletes its timer there removes the
  // log that SetBeginDate writes to. The new period counts from the moment of waking.
  SetBeginDate(*entry, Now());
  Run(waitFor(entry));
  entry->onComplete(entry->clientObjectKey, 1);
}

// The timer is gone before its client hears of it, so the client may start the next under the same key.
// It is saved as gone, or it would finish a second time after a kill.
void TimeManager::Finish(const Entry& entry) {
  activeEntries.erase(entry->subscribeKey);
  logs.removeActiveEntryLog(entry->subscribeKey);
  entry->onComplete(entry->clientObjectKey, 1);
  Save();
}

void TimeManager::SetBeginDate(ActiveTimeEntry& entry, DateTime beginDate) {
  entry.beginDate = beginDate;
  getActiveEntryLog(entry.subscribeKey)->beginDate = beginDate;
}

bool TimeManager::StopWaiting(const std::string& subscribeKey) {
  const Entry entry = getActiveEntry(subscribeKey);
  if (!entry) return false;
  entry->isEntryDisabled = true;
  activeEntries.erase(entry->subscribeKey);
  return true;
}

void TimeManager::unboundAndFreezeTimeEntry(const Entry& entry) {
  // Compares the pointer, not just the key, so a stale copy cannot freeze the entry that took its
  // place.
  if (entry && getActiveEntry(entry->subscribeKey) == entry) {
    getActiveEntryLog(entry->subscribeKey)->isBounded = false;
    StopWaiting(entry->subscribeKey);
  } else {
    Refuse("Tried to unbound an invalid ActiveEntry", LogPriority::LOW);
  }
  Save();
}

bool TimeManager::deleteTimeEntry(const std::string& subscribeKey) {
  // Only a running timer is accepted here; a dormant one needs the overload with a client, or
  // deleteTimeEntryLog.
  if (!activeEntryExists(subscribeKey)) return Refuse("Can't unsubscribe. Key doesn't exists");
  return deleteTimeEntryLog(subscribeKey);
}

bool TimeManager::deleteTimeEntry(Client client, const std::string& key) {
  if (const Entry entry = getActiveEntry(client, key)) return deleteTimeEntryLog(entry->subscribeKey);
  if (const EntryLog log = getActiveEntryLog(client, key)) return deleteTimeEntryLog(log->subscribeKey);
  LogManager::sendLogErrorEvent(
      fmt::format("Cannot delete given {} TimeEntry for ClientObject. {}. No such key in the entries or log",
                  key, client->name),
      LogPriority::LOW, ClassName, "deleteTimeEntry");
  return false;
}

bool TimeManager::deleteTimeEntryLog(std::string subscribeKey) {
  StopWaiting(subscribeKey);
  logs.removeActiveEntryLog(subscribeKey);
  Save();
  return true;
}

bool TimeManager::deleteTimeEntryLog(Client client, const std::string& key) {
  const EntryLog log = getActiveEntryLog(client, key);
  return !log || deleteTimeEntryLog(log->subscribeKey);
}

TimeManager::Entry TimeManager::getActiveEntry(const std::string& subscribeKey) const {
  const auto found = activeEntries.find(subscribeKey);
  return found == activeEntries.end() ? nullptr : found->second;
}

TimeManager::Entry TimeManager::getActiveEntry(Client client, std::string_view key) const {
  return getActiveEntry(client->name, key);
}

TimeManager::Entry TimeManager::getActiveEntry(std::string_view clientName, std::string_view key) const {
  for (const auto& [subscribeKey, entry] : activeEntries) {
    if (entry->Is(clientName, key)) return entry;
  }
  return nullptr;
}

TimeManager::EntryLog TimeManager::getActiveEntryLog(const std::string& subscribeKey) const {
  return logs.getActiveEntryLog(subscribeKey);
}

// Only the node's name counts, so nodes of the same name share their timers.
TimeManager::EntryLog TimeManager::getActiveEntryLog(Client client, std::string_view key) const {
  return logs.getActiveEntryLog(client->name, key);
}

TimeManager::EntryLog TimeManager::getActiveEntryLog(std::string_view clientName,
                                                     std::string_view key) const {
  return logs.getActiveEntryLog(clientName, key);
}

// False for a timer that has finished, since its log is gone. True means overdue but still
// recorded, as a dormant timer can be.
bool TimeManager::IsEntryCompleted(std::string_view clientName, std::string_view key) const {
  const EntryLog log = getActiveEntryLog(clientName, key);
  return log && Now() > log->EndDate();
}

std::vector<std::string> TimeManager::getClientObjectKeys(Client client) const {
  return logs.getClientsObjectKeys(client->name);
}

std::vector<std::string> TimeManager::getClientUnboundedObjectsKeys(Client client) const {
  return logs.getUnboundedClientsObjectKeys(client->name);
}

}  // namespace quimbrell
