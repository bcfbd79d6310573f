#pragma once

#include "core/managers/BaseManager.h"
#include "economy/quests/ActiveQuest.h"
#include "economy/quests/ActiveSerialQuest.h"
#include "economy/tasks/TaskTraceService.h"

namespace quimbrell {

class DataManager;
class ISubscriber;

class IQuestSubscriber {
 public:
  virtual ~IQuestSubscriber() = default;
  virtual void QuestRefreshed(ActiveQuest& quest) = 0;
};

class ITaskSubscriber {
 public:
  virtual ~ITaskSubscriber() = default;
  virtual void TaskRefreshed(ActiveTask& task) = 0;
};

// Starts every quest whose type has a free slot and whose requirements hold, moves quests and tasks through
// their states, and saves them. It knows nothing of the story, which sits on top of it.
class QuestManager : public BaseManager, public ITaskTracerMember {
 public:
  using Rewards = std::vector<ExchangeData>;
  using Chooser = std::function<const Quest*(const std::vector<const Quest*>&)>;

  // Starting. Catalogue order is the priority among quests of one type; new ones go to the end of the list.
  bool CheckForNewAvailableQuests();
  bool IsAvailable(const Quest& quest) const { return quest.CheckIsAvailable(*_requirementController); }
  void ActivateQuest(const Quest& quest, Rewards rewards = {});
  int ActivateRandomQuest(int typeId, const std::optional<Rewards>& rewards = {},
                          const Chooser& chooser = nullptr);  // or -1
  void ActivateNextQuest(int lastQuestId, int questCategory);
  void ActivateNextQuest();
  void DeactivateQuest(int questId);
  void ReActivateQuest(const Quest& quest);

  // Progress.
  void FinishTask(ActiveTask& task);
  void SetTaskState(ActiveTask& task, TaskState state);
  void DataInputForActiveTask(TaskTypes taskType, const TaskValues& parameters) override;
  void ProgressQuest(ActiveQuest& quest);
  void CompleteQuest(ActiveQuest& quest);
  void FinishNextQuest();
  void AcceptQuest(ActiveQuest& quest);
  void QuestStateChanged(ActiveQuest& quest);

  std::vector<int> GetNewQuestIds(const ActiveQuestCollection::Filter& filter = nullptr) const;
  int GetCompletedQuestCount() const;
  float GetTaskPercentageFromTaskId(int taskId) const;

  // Serial quests. These are in QuestManagerSerials.cpp.
  void ActiveNextSerialQuest(const ActiveQuest& quest);
  const Quest* FindNextQuestInSerialQuestList(const Quest& quest) const;
  const Quest* GetNextSerialQuest(const Quest& quest) const;
  engine::TimeSpan TimeLeftAfterActivation(const SerialQuest& serial) const;
  engine::TimeSpan TimeLeftAfterExpiration(const SerialQuest& serial) const;
  bool IsSerialQuestExpired(const SerialQuest& serial) const;
  bool IsSerialQuestRewardExpired(const SerialQuest& serial) const;
  void CheckSerialQuestTimeOut();
  void BuyExpiredSerialQuest(ActiveQuest& quest);  // the caller pays the price

  void AddDelegate(ISubscriber* subscriber);
  void RemoveDelegate(ISubscriber* subscriber);
  void Save() override;

  engine::Event<ActiveQuest&> QuestRefreshed;
  engine::Event<ActiveTask&> TaskRefreshed;
  Chooser DefaultRandomQuestFunction;

  std::shared_ptr<QuestCollection> questCollection;
  std::shared_ptr<SerialQuestCollection> serialQuestCollection;
  std::shared_ptr<ObjectiveTypeCollection> typeCollection;
  ActiveQuestCollection activeQuestCollection;
  ActiveSerialQuestCollection activeSerialQuestCollection;

 private:
  // Start-up and saving. These are in QuestManagerSaving.cpp.
  engine::Routine PreloadAssets() override;
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;
  void MatchObjectiveTypes();
  bool UpdateActiveQuest();
  bool RemoveVanishedTasks(ActiveQuest& quest);
  bool ValidateActiveQuest();

  bool HoldsSlot(const ActiveQuest& quest) const;
  bool IsStarted(const Quest& quest) const {
    return activeQuestCollection.FindQuestById(quest.Id) != nullptr;
  }
  std::vector<const Quest*> QuestsById(std::optional<int> typeId) const;
  const SerialQuest* SerialOf(const Quest* quest) const;

  engine::Inject<TaskTypeService> _taskTypeService;
  engine::Inject<TaskTraceService> _taskTraceService;
  engine::Inject<DataManager> _dataManager;
  engine::Inject<IRequirementController> _requirementController;
  engine::InjectOptional<ActiveQuestCollection::Filter> _questActiveRequirement;
  engine::Inject<bool> _deleteEndedQuests{"DeleteEndedQuests"};  // once their definition is gone
  engine::Inject<bool> _removeDeletedQuestState{"RemoveDeletedQuestState"};
};

}  // namespace quimbrell
