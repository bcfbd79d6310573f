/*
 * Keeps the timer records in one vector and answers each question by scanning it. Lookups share
 * the stored records rather than copy them, so a caller that writes through a result changes the
 * collection. The isBounded flag divides the records into running and dormant ones, which the two
 * counts and the unbounded key list rely on.
 */
#include "data/timers/ActiveEntryLog.h"

#include "engine/base/Log.h"

namespace quimbrell {

using Log = ActiveTimeEntryLogCollection::Log;

Log ActiveTimeEntryLogCollection::getActiveEntryLog(std::string_view subscribeKey) const {
  // The projection reaches subscribeKey through the shared pointer, so no element may be null.
  const auto found = std::ranges::find(activeEntryLogs, subscribeKey, &ActiveEntryLog::subscribeKey);
  return found == activeEntryLogs.end() ? nullptr : *found;
}

Log ActiveTimeEntryLogCollection::getActiveEntryLog(std::string_view clientName,
                                                    std::string_view clientObjectKey) const {
  for (const Log& log : activeEntryLogs) {
    if (log->Is(clientName, clientObjectKey)) return log;
  }
  return nullptr;
}

std::vector<std::string> ActiveTimeEntryLogCollection::getClientsObjectKeys(
    std::string_view clientName) const {
  std::vector<std::string> keys;
  for (const Log& log : activeEntryLogs) {
    if (log->clientName == clientName) keys.push_back(log->clientObjectKey);
  }
  return keys;
}

std::vector<std::string> ActiveTimeEntryLogCollection::getUnboundedClientsObjectKeys(
    std::string_view clientName) const {
  std::vector<std::string> keys;
  for (const Log& log : activeEntryLogs) {
    if (log->clientName == clientName && !log->isBounded) keys.push_back(log->clientObjectKey);
  }
  return keys;
}

int ActiveTimeEntryLogCollection::getUnboundEntryCount() const {
  return static_cast<int>(std::ranges::count(activeEntryLogs, false, &ActiveEntryLog::isBounded));
}

int ActiveTimeEntryLogCollection::getboundEntryCount() const {
  return static_cast<int>(std::ranges::count(activeEntryLogs, true, &ActiveEntryLog::isBounded));
}

// Changes flags only. Ending the waits themselves is left to the caller, as TimeManager does with
// StopAllRoutines.
void ActiveTimeEntryLogCollection::unboundAll() {
  for (const Log& log : activeEntryLogs) log->isBounded = false;
}

void ActiveTimeEntryLogCollection::removeActiveEntryLog(std::string_view subscribeKey) {
  const Log log = getActiveEntryLog(subscribeKey);
  if (!log) return engine::Log::Info("Can't remove ActiveLogEntry from Collection. Key doesn't exists.");
  // The local pointer keeps the record alive through the erase, so subscribeKey may be a view into
  // that very record.
  std::erase(activeEntryLogs, log);
}

void ActiveTimeEntryLogCollection::log() const {
  for (const Log& log : activeEntryLogs) {
    engine::Log::Info(fmt::format("{}: isBounded: {}", log->subscribeKey, log->isBounded ? "True" : "False"));
  }
}

}  // namespace quimbrell
