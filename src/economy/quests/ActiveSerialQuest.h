/*
 * Declares the record of when a serial quest was activated and expired, and the collection that
 * owns these records. The catalogue's SerialQuest holds the allowed durations; only the moments
 * are kept here.
 */
#pragma once

#include <vector>
#include "engine/base/Time.h"

namespace quimbrell {

struct NimbSerialQuestItemData;
struct SerialQuest;

// The clock of a time-limited serial quest, on server time.
struct ActiveSerialQuest {
  // The first day of year 1 stands for a moment that has not come; read the flag beside it before
  // using a time.
  static constexpr engine::DateTime never = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

  int Id = 0;
  bool IsActivated = false;
  engine::DateTime ActivationTime = never;
  bool IsExpired = false;
  engine::DateTime ExpirationTime = never;
};

class ActiveSerialQuestCollection {
 public:
  // Null when the id has no record. The pointer lasts only until the collection changes.
  const ActiveSerialQuest* FindSerialQuestById(int id) const;
  std::vector<int> GetActivatedSerialQuestIds() const;

  void ActivateSerialQuest(const SerialQuest& serial);  // every step starts the clock over
  void ExpireSerialQuest(const SerialQuest& serial);
  bool RemoveSerialQuest(int id);

  void AddNimbSerialQuest(const NimbSerialQuestItemData& saved);
  std::vector<NimbSerialQuestItemData> GetNimbSerialQuests() const;

 private:
  ActiveSerialQuest& FindOrAdd(int id);

  std::vector<ActiveSerialQuest> _activeSerialQuests;
};

}  // namespace quimbrell
