/*
 * Keeps one record for each serial quest id, with flags and server times for its activation and
 * expiry. Activating, expiring and loading all go through FindOrAdd, so an id never gets two
 * records. The save gets its copy from GetNimbSerialQuests and hands each record back through
 * AddNimbSerialQuest.
 */
#include "economy/quests/ActiveSerialQuest.h"

#include "backend/sdk/Timestamp.h"
#include "core/utils/FindBy.h"
#include "data/logs/LogManager.h"
#include "data/sections/ProgressSections.h"
#include "data/sections/SavedDate.h"
#include "economy/quests/Quest.h"

namespace quimbrell {

const ActiveSerialQuest* ActiveSerialQuestCollection::FindSerialQuestById(int id) const {
  return FindBy(_activeSerialQuests, id, &ActiveSerialQuest::Id);
}

// A new record gets only its Id and otherwise keeps the defaults. The reference points into the
// vector, so use it before the next add or removal.
ActiveSerialQuest& ActiveSerialQuestCollection::FindOrAdd(int id) {
  ActiveSerialQuest* record = FindBy(_activeSerialQuests, id, &ActiveSerialQuest::Id);
  return record ? *record : _activeSerialQuests.emplace_back(id);
}

// Gives the id of every record, whatever its IsActivated flag. The list is a copy, so the caller
// may remove records while walking through it.
std::vector<int> ActiveSerialQuestCollection::GetActivatedSerialQuestIds() const {
  std::vector<int> ids;
  for (const ActiveSerialQuest& record : _activeSerialQuests) ids.push_back(record.Id);
  return ids;
}

void ActiveSerialQuestCollection::ActivateSerialQuest(const SerialQuest& serial) {
  ActiveSerialQuest& record = FindOrAdd(serial.Id);
  record.IsActivated = true;
  record.ActivationTime = NimbCore::Timestamp::GetServerDateTime();
}

// A serial quest without a record gets one here, with IsActivated still false.
void ActiveSerialQuestCollection::ExpireSerialQuest(const SerialQuest& serial) {
  ActiveSerialQuest& record = FindOrAdd(serial.Id);
  record.IsExpired = true;
  record.ExpirationTime = NimbCore::Timestamp::GetServerDateTime();
}

// The event is logged even when no record has this id. The result tells whether one was really
// removed.
bool ActiveSerialQuestCollection::RemoveSerialQuest(int id) {
  LogManager::sendLogEvent(fmt::format("Seri Quest Deleted --> SerialQuestId:{}", id), LogPriority::HIGH,
                           "QuestManager", "UpdateActiveQuest");
  return std::erase_if(_activeSerialQuests,
                       [id](const ActiveSerialQuest& record) { return record.Id == id; }) > 0;
}

// A clock whose time cannot be read starts over, rather than count as long run out.
void ActiveSerialQuestCollection::AddNimbSerialQuest(const NimbSerialQuestItemData& saved) {
  const engine::DateTime now = NimbCore::Timestamp::GetServerDateTime();
  // A record already held under this id is overwritten as a whole.
  FindOrAdd(saved.Id) = {saved.Id, saved.IsActivated != 0, ParseSavedDate(saved.ActivationTime).value_or(now),
                         saved.IsExpired != 0, ParseSavedDate(saved.ExpirationTime).value_or(now)};
}

std::vector<NimbSerialQuestItemData> ActiveSerialQuestCollection::GetNimbSerialQuests() const {
  std::vector<NimbSerialQuestItemData> saved;
  for (const ActiveSerialQuest& record : _activeSerialQuests) {
    saved.push_back({record.Id, record.IsActivated, FormatSavedDate(record.ActivationTime), record.IsExpired,
                     FormatSavedDate(record.ExpirationTime)});
  }
  return saved;
}

}  // namespace quimbrell
