/*
 * Reads the quest catalogues and answers lookups in them. QuestCollection indexes its quests by id
 * and name once they are loaded, and PrepareSerialQuests then links them as steps to their serial
 * quests. The indexes and step lists hold plain pointers into QuestList, so that vector must not
 * grow, shrink or be reordered afterwards.
 */
#include "economy/quests/Quest.h"

#include "core/utils/FindBy.h"

namespace quimbrell {

ENGINE_RECORDS_ASSET(QuestCollection);
ENGINE_ASSET(SerialQuestCollection);

void SerialQuestInfo::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Index", Index);
}

void QuestGiverInfo::Fields(engine::Archive& a) {
  a("Id", Id);
  a("AnimName", AnimName);
}

// Type is not read from the data; the manager links it from TypeId at start-up.
void Quest::Fields(engine::Archive& a) {
  ObjectiveBase::Fields(a);
  a("Requirements", Requirements);
  a("SerialQuestInfo", SerialQuestInfo);
  a("QuestGiverInfo", QuestGiverInfo);
}

// A quest without requirements is available, as all_of is true for an empty list.
bool Quest::CheckIsAvailable(const IRequirementController& controller) const {
  return std::ranges::all_of(
      Requirements, [&](const Requirement& requirement) { return controller.CheckRequirement(requirement); });
}

void QuestCollection::OnLoaded() {
  for (const Quest& quest : QuestList) {
    // The first quest with an id or name wins. The tests stop at the first failure: after (5, A),
    // a quest (5, B) is in neither index, while (6, A) is still found by id. A quest without a
    // name is also indexed by id only, and is logged as well.
    const bool isIndexed = QuestDictById.try_emplace(quest.Id, &quest).second && !quest.Name.empty() &&
                           QuestDictByName.try_emplace(quest.Name, &quest).second;
    if (!isIndexed) engine::Log::Error("QuestCollection --> Same Key -->" + quest.Name);
  }
}

const Quest* QuestCollection::FindQuestById(int id) const {
  return QuestDictById.contains(id) ? QuestDictById.at(id) : nullptr;
}

const Quest* QuestCollection::FindQuestByName(const std::string& questName) const {
  return QuestDictByName.contains(questName) ? QuestDictByName.at(questName) : nullptr;
}

const Task* QuestCollection::FindTask(int taskId) const {
  const Quest* quest = FindQuestByTaskId(taskId);
  return quest ? FindBy(quest->Tasks, taskId, &Task::Id) : nullptr;
}

// Searches the tasks of one quest after another, so if two quests share a task id, the earlier one
// in the catalogue is found.
const Quest* QuestCollection::FindQuestByTaskId(int taskId) const {
  return FindFirst(QuestList,
                   [&](const Quest& quest) { return FindBy(quest.Tasks, taskId, &Task::Id) != nullptr; });
}

const Quest* QuestCollection::FindActiveQuestByType(int typeId) const {
  return FindFirst(QuestList, [&](const Quest& quest) { return quest.TypeId == typeId && quest.IsActive; });
}

void QuestCollection::PrintAll() const {
  std::string text = "QuestNames : \n";
  for (const Quest& quest : QuestList) text += quest.Name + "\n";
  engine::Log::Info(text);
}

void SerialQuest::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("Description", Description);
  a("StartDate", StartDate);
  a("EndDate", EndDate);
  a("Duration", Duration);
  a("Price", Price);
  a("TimedOutDuration", TimedOutDuration);
  a("Rewards", Rewards);
}

// Goes by the Index of the steps, not their place in the list, so catalogue order does not matter.
// A gap ends the chain: with steps 1, 2 and 4, asking after 2 looks for 3 and gives null.
const Quest* SerialQuest::FindNextQuest(int questIndex) const {
  return FindBy(Quests, questIndex + 1, [](const Quest* step) { return step->SerialQuestInfo.Index; });
}

void SerialQuestCollection::PrepareSerialQuests(const QuestCollection& quests) {
  for (SerialQuest& serial : SerialQuestList) serial.Quests.clear();  // the catalogue outlives a restart
  for (const Quest& quest : quests.QuestList) {
    if (!quest.IsSerialQuest()) continue;
    // The quest stays in the catalogue when its serial quest is unknown, but it is linked to no
    // chain.
    if (SerialQuest* serial = FindBy(SerialQuestList, quest.SerialQuestInfo.Id, &SerialQuest::Id)) {
      serial->Quests.push_back(&quest);
    } else {
      engine::Log::Warning(
          fmt::format("QuestCollection -->PrepareSerialQuests --> Couldn't find SerialQuestId --> {}",
                      quest.SerialQuestInfo.Id));
    }
  }
}

const SerialQuest* SerialQuestCollection::FindSerialQuestById(int id) const {
  return FindBy(SerialQuestList, id, &SerialQuest::Id);
}

const SerialQuest* SerialQuestCollection::FindSerialQuestByName(std::string_view serialName) const {
  return FindBy(SerialQuestList, serialName, &SerialQuest::Name);
}

// Looks through the linked steps, so it finds nothing until PrepareSerialQuests has run.
const SerialQuest* SerialQuestCollection::FindSerialQuestByQuestId(int questId) const {
  return FindFirst(SerialQuestList, [&](const SerialQuest& serial) {
    return FindBy(serial.Quests, questId, &Quest::Id) != nullptr;
  });
}

void SerialQuestCollection::PrintAll() const {
  for (const SerialQuest& serial : SerialQuestList) {
    engine::Log::Info("SerialQuestName --> " + serial.Name);
    for (const Quest* step : serial.Quests) engine::Log::Info("\t\tSortedQuest-->" + step->Name);
  }
}

}  // namespace quimbrell
