#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/BaseManager.h"
#include "data/timers/ITimeRegister.h"
#include "economy/quests/QuestManager.h"
#include "engine/signals/Promise.h"
#include "story/quests/StoryData.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

class CutsceneManager;
class DataManager;
class ExchangeManager;
class PopupManager;
class TimeManager;
class ExtendedQuestDataManager;
// The story over the quest engine: the area and episode the player is in, how far the episode has come, the
// cutscenes that each task and quest plays and the history of those already seen, and timed tasks.
//
//   storyQuests->OnEpisodeComplete.Subscribe(this, [this](const EpisodeData& e, ActiveQuest& q) { ... });
//   const auto& seen = storyQuests->GetCompletedCutSceneList();  // replayed by the café at every load
class ExtendedQuestManager : public BaseManager, public IQuestSubscriber, public ITimeRegister {
 public:
  static constexpr char TimedTaskPrefix[] = "TimedTasks_";
  static constexpr int PayXStarWaitYMinute = 2;  // the task type of timed tasks

  using QuestList = std::vector<ActiveQuestCollection::Entry>;

  // Queries.
  const QuestList& GetActiveQuests() const;
  QuestList GetActiveQuests(QuestStateType state) const;
  QuestList GetActiveQuests(const std::vector<QuestStateType>& states) const;
  QuestList GetActiveQuests(const ActiveQuestCollection::Filter& predicate) const;
  // The first task by Order that is neither Completed nor Accepted; throws when there is none.
  std::shared_ptr<ActiveTask> GetActiveTask(const ActiveQuest& quest) const;
  // The last done task by Order; throws when there is none.
  std::shared_ptr<ActiveTask> GetLastCompletedTask(const ActiveQuest& quest) const;
  const EpisodeData* GetEpisodeByNo(int episodeNo) const;
  const StoryQuest* GetStoryQuest(int questId) const;
  const StoryTask* GetStoryTask(int taskId) const;
  bool IsLastAreaQuest(int questId) const;
  int GetNextAreaNo(int questId) const;
  int GetNextEpisodeNo(int questId) const;
  bool HasActiveQuest() const;  // a quest in the state Active

  // Forwards to the quest engine.
  void AcceptQuest(ActiveQuest& quest);
  void CompleteTask(ActiveTask& task);
  void SetTaskState(ActiveTask& task, TaskState state);

  // The story's flow. Resolves once the opening cutscenes of the quests it started have played.
  engine::Promise ActivateNextQuest();
  std::vector<int> GetBackTraceQuests(int questId, bool includeSelf);
  std::vector<std::string> GetBackTraceCutScenes(int questId, bool includeSelf);
  // Every cutscene the player has seen, in the order seen. The same list until a quest or task changes.
  const std::vector<std::string>& GetCompletedCutSceneList();

  // Timed tasks. The continuation runs once the countdown's opening cutscene has played.
  void StartQuestTimer(ActiveTask& task, std::function<void()> continuation);
  // Ends a countdown at once, for the coins that the player has paid: its time-up scene plays, and then the
  // task completes.
  void FinishCountdownNow(ActiveTask& task);
  void RefreshTimedTaskStatus(ActiveTask& task);
  engine::DateTime GetCountdownFinishTimeOfTask(const ActiveTask& task) const;
  bool IsAnyTimedTaskRunning() const;
  static std::string TimedTaskKey(int taskId) { return TimedTaskPrefix + std::to_string(taskId); }
  // Binds the saved countdowns again, and plays the time-up scenes of those that ended while no café was
  // loaded; the main scene calls it when the café has loaded.
  void RebindTimers();

  // The café's, which comes and goes with the main scene; null while none is loaded.
  static engine::Ref<CutsceneManager> Cutscenes();

  void onTimeFinish(const std::string& clientObjectKey, int callTimes) override;
  void QuestRefreshed(ActiveQuest& quest) override;
  void TaskRefreshed(ActiveTask& task);
  void Dispose() override;

  engine::Event<const EpisodeData&, ActiveQuest&> OnEpisodeComplete;
  engine::Event<int, ActiveQuest&> OnActiveAreaChanged;
  engine::Event<int> OnTimedTaskComplete;
  engine::Event<> OnGameStateFree;

  std::shared_ptr<StoryTaskCollection> StoryTasks;
  std::shared_ptr<StoryQuestCollection> StoryQuests;
  std::shared_ptr<EpisodeDataCollection> _episodeDataCollection;
  int ActiveAreaNo = 0;
  int ActiveEpisodeNo = 0;
  int EpisodeCompletePercentage = 0;
  std::shared_ptr<engine::Sprite> ActiveEpisodeImage;
  bool QuestCheatActive = false;

  // For the area loader, which builds the café before the manager may be ready.
  engine::Inject<QuestManager> questManager;

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;
  void Subscribe();
  void CancelSubscription();
  void ComposeGraphs();
  void LoadEpisodeImage();
  ActiveQuestCollection::Entry FindOrCreateQuest(int questId);
  void PlayPreCutsceneIfExist(ActiveTask& task);
  void CompleteEpisode(ActiveQuest& quest);
  void CommitEpisodeRewards(const ActiveQuest& quest);
  void GameStateFree();
  void PlayTimeUpScene(const std::string& sceneId);
  std::vector<std::shared_ptr<ActiveTask>> SortedTasks(const ActiveQuest& quest) const;

  engine::Inject<ExtendedQuestDataManager> _dataManagerStory;
  engine::Inject<DataManager> _dataManager;
  engine::Inject<TimeManager> _timeManager;
  engine::InjectOptional<PopupManager> _popupManager;
  engine::InjectOptional<ExchangeManager> _exchangeManager;
  bool _isQuestListDirty = true;
  std::vector<std::string> _completeCutsceneList;
  std::vector<std::string> _pendingTimeUpScenes;  // ended while no café was loaded
  bool _subscribed = false;
};

}  // namespace quimbrell
