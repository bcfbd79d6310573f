#pragma once

#include "core/utils/Requirement.h"
#include "economy/tasks/Task.h"

namespace quimbrell {

// The quest catalogues. Lookups give null when there is nothing.

struct SerialQuestInfo {
  void Fields(engine::Archive& a);

  int Id = 0;     // 0 or less: not a step of any
  int Index = 0;  // from 1
};

struct QuestGiverInfo {
  void Fields(engine::Archive& a);

  int Id = 0;
  std::string AnimName;
};

struct Quest : ObjectiveBase {
  void Fields(engine::Archive& a);
  bool IsSerialQuest() const { return SerialQuestInfo.Id > 0; }
  bool CheckIsAvailable(const IRequirementController& controller) const;

  std::vector<Requirement> Requirements;
  quimbrell::SerialQuestInfo SerialQuestInfo;
  quimbrell::QuestGiverInfo QuestGiverInfo;
  const ObjectiveType* Type = nullptr;  // linked at start-up
  bool IsActive = false;
};

class QuestCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("Quest", QuestList); }
  void OnLoaded() override;

  const Quest* FindQuestById(int id) const;
  const Quest* FindQuestByName(const std::string& questName) const;
  const Task* FindTask(int taskId) const;
  const Quest* FindQuestByTaskId(int taskId) const;
  const Quest* FindActiveQuestByType(int typeId) const;
  void PrintAll() const;

  std::vector<Quest> QuestList;

 private:
  std::unordered_map<int, const Quest*> QuestDictById;
  std::unordered_map<std::string, const Quest*> QuestDictByName;
};

// A chain of quests, each starting when the one before is accepted.
struct SerialQuest {
  void Fields(engine::Archive& a);
  bool IsTimeLimitedQuest() const { return Duration > 0; }
  const Quest* FindNextQuest(int questIndex) const;

  int Id = 0;
  std::string Name;
  std::string Description;
  engine::DateTime StartDate;
  engine::DateTime EndDate;
  int Duration = 0;  // days that a step may run
  ExchangeData Price;
  int TimedOutDuration = 0;  // minutes after expiry in which the reward can still be bought
  std::vector<ExchangeData> Rewards;
  std::vector<const Quest*> Quests;  // linked at start-up, in catalogue order
};

class SerialQuestCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("SerialQuestList", SerialQuestList); }

  void PrepareSerialQuests(const QuestCollection& quests);

  const SerialQuest* FindSerialQuestById(int id) const;
  const SerialQuest* FindSerialQuestByName(std::string_view serialName) const;
  const SerialQuest* FindSerialQuestByQuestId(int questId) const;
  void PrintAll() const;

  std::vector<SerialQuest> SerialQuestList;
};

}  // namespace quimbrell
