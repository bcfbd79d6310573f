#pragma once

#include "economy/quests/Quest.h"
#include "economy/tasks/ActiveTask.h"

namespace quimbrell {

class QuestManager;
struct NimbQuestItemData;

// The numbers are saved. Finished means that the tasks are done; Accepted, that the player has seen it.
ENGINE_ENUM(QuestStateType, WaitingActivation, New, Active, Expired, RewardExpired, Finished, Accepted,
            Progress, RewardBought, Deleted, AutoAccepted);

// A quest that has been started. It is kept after its end, so that it is never started again.
class ActiveQuest : public ActiveObjectiveBase {
 public:
  explicit ActiveQuest(QuestManager& manager) : _questManager(manager) {}
  ActiveQuest(QuestManager& manager, const Quest& definition, bool activateNow,
              std::vector<ExchangeData> rewards = {});
  ActiveQuest(QuestManager& manager, const NimbQuestItemData& saved);
  NimbQuestItemData ToSaved() const;

  bool IsRunning() const override;
  bool IsEndedCompletely() const override;
  bool IsVisible() const override {
    return IsRunning() || IsCompleted() || QuestState == QuestStateType::Expired;
  }
  bool IsCompleted() const { return QuestState == QuestStateType::Finished; }
  bool IsDeleted() const { return QuestState == QuestStateType::Deleted; }
  bool CheckXML() const;

  const Quest* questInfo() const;  // null when the catalogue no longer has it
  std::vector<ExchangeData> GetRewards() const;

  void ChangeState(QuestStateType state);
  void CheckQuestState(const Quest& definition);
  void CreateTaskObjects();
  void SortTasks();

  QuestStateType QuestState = QuestStateType::WaitingActivation;  // change it only through ChangeState

 private:
  QuestManager& _questManager;
  std::vector<ExchangeData> primaryRewards;  // given at activation, in place of the definition's
};

// Running and ended quests alike, and which of them hold a slot of their type.
class ActiveQuestCollection {
 public:
  using Entry = std::shared_ptr<ActiveQuest>;
  using Filter = std::function<bool(const ActiveQuest&)>;

  Entry FindQuestById(int id) const;
  Entry FindQuestFromTaskId(int taskId) const;
  std::shared_ptr<ActiveTask> FindTaskById(int taskId) const;
  std::vector<Entry> GetActiveQuests(const Filter& filter = nullptr) const;

  int GetTotalActiveQuestForType(int typeId) const;
  void UpdateQuestTypeDict(int questId, int questTypeId, bool isActive);
  void RefreshQuestTypeDict(const Filter& holdsSlot);

  void PrepareTasks() const;
  void RefreshActiveTasks() const;  // only warns of task objects whose task is gone
  bool CheckXML() const;

  std::vector<Entry> ActiveQuestList;

 private:
  std::map<int, std::set<int>> questTypeDict;
};

}  // namespace quimbrell
