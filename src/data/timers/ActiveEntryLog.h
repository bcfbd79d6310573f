#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Time.h"

namespace quimbrell {

// What describes a timer, whether it is running or only saved.
struct TimeEntry {
  engine::DateTime EndDate() const { return beginDate + engine::FromSeconds(durationSeconds); }
  bool Is(std::string_view client, std::string_view key) const {
    return clientName == client && clientObjectKey == key;
  }

  std::string subscribeKey;  // unique, and the same for the timer's whole life
  std::string clientName;
  std::string clientObjectKey;
  engine::DateTime beginDate;
  float durationSeconds = 0;
  bool isRepeating = false;
};

// The record of a timer, which is what gets saved.
struct ActiveEntryLog : TimeEntry {
  bool isBounded = false;  // a running entry is waiting for it
};

// The records of all timers, oldest first. A lookup gives the first match, or null.
class ActiveTimeEntryLogCollection {
 public:
  using Log = std::shared_ptr<ActiveEntryLog>;

  Log getActiveEntryLog(std::string_view subscribeKey) const;
  Log getActiveEntryLog(std::string_view clientName, std::string_view clientObjectKey) const;
  std::vector<std::string> getClientsObjectKeys(std::string_view clientName) const;
  std::vector<std::string> getUnboundedClientsObjectKeys(std::string_view clientName) const;
  int getUnboundEntryCount() const;
  int getboundEntryCount() const;

  void unboundAll();
  void removeActiveEntryLog(std::string_view subscribeKey);
  void log() const;

  std::vector<Log> activeEntryLogs;
};

}  // namespace quimbrell
