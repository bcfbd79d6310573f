/*
 * Keeps the area, the episode and the episode's percentage in step with the quests that the quest
 * manager holds. At start it loads the saved numbers, composes the story's graphs, marks the
 * quests that the story must already have passed, and then subscribes to quest and task changes.
 * From there QuestRefreshed moves the numbers on and saves them when the area or the episode
 * changes. The queries look into the quest manager's own list, so both work on one state.
 */
#include "story/quests/ExtendedQuestManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/popups/PopupManager.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/base/Text.h"
#include "engine/render/Sprite.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/cutscenes/CutsceneQueuePopup.h"

namespace quimbrell {

namespace {

using enum QuestStateType;
constexpr char composeGraphTimer[] = "ExtendedQuest_ComposeGraph";  // the start-up statistics

// Both states count as done, so GetActiveTask passes over a task that is Completed but not yet
// Accepted.
bool IsDone(const ActiveTask& task) {
  return task.State == TaskState::Completed || task.State == TaskState::Accepted;
}

int OrderOf(const ActiveTask& task) { return task.TaskInfo ? task.TaskInfo->Order : 0; }

}  // namespace

bool ExtendedQuestManager::CanInitialize() const {
  return BaseManager::CanInitialize() && _dataManagerStory->IsReady() && questManager->IsReady() &&
         _timeManager->IsReady();
}

// Subscribing after ComposeGraphs keeps the state changes made there from coming back through that
// subscription as news. The numbers settled there are saved at the end.
engine::Routine ExtendedQuestManager::InitializeManager() {
  StoryTasks = _dataManagerStory->GetStoryTaskCollection();
  StoryQuests = _dataManagerStory->GetStoryQuestCollection();
  _episodeDataCollection = _dataManagerStory->GetEpisodeDataCollection();
  LoadData();
  TimerHelper::StartTimer(composeGraphTimer);
  ComposeGraphs();
  TimerHelper::EndTimer(composeGraphTimer);
  Subscribe();
  SetManagerReady();
  Save();
  co_return;
}

void ExtendedQuestManager::LoadData() {
  // Without a saved section both numbers keep their values, which are 0 in a new manager;
  // ComposeGraphs turns an episode 0 into 1.
  if (const auto section = _dataManager->GetData<NimbEpisodicQuestsData>()) {
    ActiveAreaNo = section->ActiveAreaNo;
    ActiveEpisodeNo = section->ActiveEpisodeNo;
  }
}

void ExtendedQuestManager::SaveData(bool) {
  // The section is fetched, changed in two fields and set back, so whatever else it holds is kept.
  const auto section = _dataManager->GetData<NimbEpisodicQuestsData>();
  if (!section) return;
  section->ActiveAreaNo = ActiveAreaNo;
  section->ActiveEpisodeNo = ActiveEpisodeNo;
  _dataManager->SetData(section);
}

void ExtendedQuestManager::Subscribe() {
  if (_subscribed) return;
  _subscribed = true;
  questManager->TaskRefreshed.Subscribe(this, &ExtendedQuestManager::TaskRefreshed);
  questManager->QuestRefreshed.Subscribe(this, [this](ActiveQuest& quest) { QuestRefreshed(quest); });
}

void ExtendedQuestManager::CancelSubscription() {
  if (!_subscribed) return;
  _subscribed = false;
  if (questManager) {
    questManager->TaskRefreshed.Unsubscribe(this);
    questManager->QuestRefreshed.Unsubscribe(this);
  }
}

void ExtendedQuestManager::Dispose() {
  BaseManager::Dispose();
  // The countdowns go on counting, and whoever binds them next catches up.
  if (_timeManager && questManager) {
    for (const auto& quest : questManager->activeQuestCollection.ActiveQuestList)
      for (const auto& task : quest->ActiveTaskList)
        if (const auto entry = _timeManager->getActiveEntry(node, TimedTaskKey(task->TaskId)))
          _timeManager->unboundAndFreezeTimeEntry(entry);
  }
  CancelSubscription();
}

void ExtendedQuestManager::RebindTimers() {
  // The pending list is taken and emptied first, so a scene added while these play goes into a new
  // list and not into the one being walked.
  for (const std::string& sceneId : std::exchange(_pendingTimeUpScenes, {})) PlayTimeUpScene(sceneId);
  if (_timeManager && _timeManager->IsReady()) _timeManager->reboundAllUnboundedTimeEntries(node);
}

// Settles where the player is and brings the quest list into line. Running quests decide the
// episode, or else the start quests of later episodes. Then the quests of earlier episodes and the
// ancestors of running ones become AutoAccepted, and last the percentage is added up afresh. With
// episode 3 active, the graphs of 1 and 2 are collected whole, apart from quests already completed
// or ended.
void ExtendedQuestManager::ComposeGraphs() {
  auto& engineQuests = questManager->activeQuestCollection.ActiveQuestList;
  StoryQuests->ComposeGraphs(*questManager->questCollection);

  const auto storyOf = [this](int questId) -> const StoryQuest& {
    const StoryQuest* story = StoryQuests->GetStoryQuestByQuestId(questId);
    if (!story) throw std::out_of_range("Quest " + std::to_string(questId) + " has no story record");
    return *story;
  };
  // These are copies of the entries, because FindOrCreateQuest may append to the manager's list
  // during the loops below and so invalidate iterators into it.
  std::vector<ActiveQuestCollection::Entry> running;
  for (const auto& quest : engineQuests)
    if (quest->IsRunning()) running.push_back(quest);

  if (!running.empty()) {
    for (const auto& quest : running) {
      const StoryQuest& story = storyOf(quest->Id);
      // The number is only raised here: a saved episode 2 with quests running in 3 and 4 becomes
      // 4.
      if (story.EpisodeNo > ActiveEpisodeNo) {
        ActiveEpisodeNo = story.EpisodeNo;
        ActiveAreaNo = story.AreaNo;
      }
    }
  } else {
    // With nothing running, a later episode counts as reached if the manager already holds one of
    // its start quests. The comparison with the current number lets the highest such episode win.
    for (const auto& [episode, lastQuest] : StoryQuests->EpisodeLastQuest) {
      if (episode <= ActiveEpisodeNo) continue;
      StoryQuestGraph* graph = StoryQuests->GetEpisodeGraph(episode);
      if (!graph) continue;
      for (const StoryQuest& start : graph->GetStartNodes()) {
        if (questManager->activeQuestCollection.FindQuestById(start.QuestId) &&
            start.EpisodeNo > ActiveEpisodeNo) {
          ActiveEpisodeNo = start.EpisodeNo;
          ActiveAreaNo = start.AreaNo;
          break;
        }
      }
    }
  }

  std::vector<ActiveQuestCollection::Entry> collected;
  const auto collect = [&](int questId) {
    const auto quest = FindOrCreateQuest(questId);
    // Finished work keeps its state. The check below lists a quest once even if several running
    // quests share it as an ancestor.
    if (quest->IsCompleted() || quest->IsEndedCompletely()) return;
    if (std::find(collected.begin(), collected.end(), quest) == collected.end()) collected.push_back(quest);
  };
  for (const auto& [episode, lastQuest] : StoryQuests->EpisodeLastQuest) {
    if (episode >= ActiveEpisodeNo) continue;
    if (StoryQuestGraph* graph = StoryQuests->GetEpisodeGraph(episode))
      for (const StoryQuest& node : graph->UnorderedNodeList()) collect(node.QuestId);
  }
  for (const auto& quest : running) {
    if (std::find(collected.begin(), collected.end(), quest) != collected.end()) continue;
    const StoryQuest& story = storyOf(quest->Id);
    if (StoryQuestGraph* graph = StoryQuests->GetEpisodeGraph(story.EpisodeNo))
      for (const StoryQuest& ancestor : graph->ListToRoot(story)) collect(ancestor.QuestId);
  }
  // The states change only after the collecting, so the checks above saw each quest as it was
  // before.
  for (const auto& quest : collected) quest->ChangeState(AutoAccepted);

  // Searched afresh because the states have just changed: a running quest of an earlier episode
  // may now be AutoAccepted.
  const auto firstRunning = std::find_if(engineQuests.begin(), engineQuests.end(),
                                         [](const auto& quest) { return quest->IsRunning(); });
  if (firstRunning != engineQuests.end()) {
    ActiveEpisodeNo = storyOf((*firstRunning)->Id).EpisodeNo;
  } else if (ActiveEpisodeNo == 0) {
    ActiveEpisodeNo = 1;
  }
  // The episode's record decides the area; without a record the area found so far stays.
  if (const EpisodeData* episode = GetEpisodeByNo(ActiveEpisodeNo)) ActiveAreaNo = episode->areaNo;
  // Counted from zero over the ended quests of this episode: one with tasks of 10 and 15 and
  // another with a task of 25 give 50. A quest without a definition, or a task without a story
  // record, adds nothing.
  EpisodeCompletePercentage = 0;
  const auto area = StoryQuests->DetailedDic.find(ActiveAreaNo);
  if (area != StoryQuests->DetailedDic.end()) {
    const auto episode = area->second.find(ActiveEpisodeNo);
    if (episode != area->second.end()) {
      for (const auto& [questId, story] : episode->second) {
        const auto quest = questManager->activeQuestCollection.FindQuestById(questId);
        if (!quest || !quest->IsEndedCompletely()) continue;
        const Quest* definition = questManager->questCollection->FindQuestById(questId);
        if (!definition) continue;
        for (const Task& task : definition->Tasks)
          if (const StoryTask* storyTask = StoryTasks->FindStoryTask(task.Id))
            EpisodeCompletePercentage += storyTask->Percentage;
      }
    }
  }
  _isQuestListDirty = true;
  LoadEpisodeImage();
}

ActiveQuestCollection::Entry ExtendedQuestManager::FindOrCreateQuest(int questId) {
  if (auto quest = questManager->activeQuestCollection.FindQuestById(questId)) return quest;
  // The new entry is given its id here and joins the manager's own list, so the next lookup finds
  // this same object.
  auto quest = std::make_shared<ActiveQuest>(*questManager);
  quest->Id = questId;
  questManager->activeQuestCollection.ActiveQuestList.push_back(quest);
  return quest;
}

void ExtendedQuestManager::LoadEpisodeImage() {
  // Without a ready loader, or when no sprite arrives, the former image stays. The name follows
  // the area, not the episode: area 2 loads "episode_area_image_2".
  if (!IsAssetLoaderActiveAndReady()) return;
  LoadAsset<engine::Sprite>("episode_images", "episode_area_image_" + std::to_string(ActiveAreaNo),
                            [this](std::shared_ptr<engine::Sprite> sprite) {
                              if (sprite) ActiveEpisodeImage = std::move(sprite);
                            });
}

// Acts on three states; any other only marks the list dirty. Accepted adds the quest's percentages
// if it belongs to the active episode, New moves the area and the episode, and Finished may commit
// rewards. The sum grows at each Accepted call, so it counts on one such report per quest.
void ExtendedQuestManager::QuestRefreshed(ActiveQuest& quest) {
  _isQuestListDirty = true;
  if (quest.QuestState == Accepted) {
    const StoryQuest* story = GetStoryQuest(quest.Id);
    if (story && story->EpisodeNo == ActiveEpisodeNo) {
      for (const auto& task : SortedTasks(quest))
        if (const StoryTask* storyTask = GetStoryTask(task->TaskId))
          EpisodeCompletePercentage += storyTask->Percentage;
    }
  } else if (quest.QuestState == New) {
    const StoryQuest* story = GetStoryQuest(quest.Id);
    if (!story) throw std::out_of_range("Quest " + std::to_string(quest.Id) + " has no story record");
    // Subscribers to the area change run while ActiveEpisodeNo and the percentage still belong to
    // the former episode, as the episode moves only afterwards.
    if (story->AreaNo != ActiveAreaNo) {
      ActiveAreaNo = story->AreaNo;
      LoadEpisodeImage();
      Save();
      OnActiveAreaChanged.FireProtected(ActiveAreaNo, quest);
    }
    if (story->EpisodeNo != ActiveEpisodeNo) {
      ActiveEpisodeNo = story->EpisodeNo;
      // The percentage belongs to one episode, so the new one starts from nothing.
      EpisodeCompletePercentage = 0;
      Save();
    }
  } else if (quest.QuestState == Finished) {
    CommitEpisodeRewards(quest);
  }
}

// An episode's rewards are the player's once its last quest is finished, which the quest engine saves in the
// same frame. The popup after the closing cutscene hands them over; a game ended before it came gets them
// from the journal at the next start, as the story goes on to the next episode without the popup.
void ExtendedQuestManager::CommitEpisodeRewards(const ActiveQuest& quest) {
  const StoryQuest* story = GetStoryQuest(quest.Id);
  // At 95 percent, or for a quest that is not its episode's last, nothing is committed.
  if (!story || !story->IsLastQuest || EpisodeCompletePercentage < 100 || !_exchangeManager) return;
  if (const EpisodeData* episode = GetEpisodeByNo(story->EpisodeNo))
    _exchangeManager->CommitExchanges(episode->rewards, LogConstants::EPISODE_COMPLETE, episode->episodeNo);
}

// Queries.

const ExtendedQuestManager::QuestList& ExtendedQuestManager::GetActiveQuests() const {
  // This is the live list by reference, which can grow while a caller walks it; the filtered
  // overloads return lists of their own.
  return questManager->activeQuestCollection.ActiveQuestList;
}

ExtendedQuestManager::QuestList ExtendedQuestManager::GetActiveQuests(QuestStateType state) const {
  return GetActiveQuests([state](const ActiveQuest& quest) { return quest.QuestState == state; });
}

ExtendedQuestManager::QuestList ExtendedQuestManager::GetActiveQuests(
    const std::vector<QuestStateType>& states) const {
  return GetActiveQuests([&states](const ActiveQuest& quest) {
    return std::find(states.begin(), states.end(), quest.QuestState) != states.end();
  });
}

ExtendedQuestManager::QuestList ExtendedQuestManager::GetActiveQuests(
    const ActiveQuestCollection::Filter& predicate) const {
  return questManager->activeQuestCollection.GetActiveQuests(predicate);
}

std::vector<std::shared_ptr<ActiveTask>> ExtendedQuestManager::SortedTasks(const ActiveQuest& quest) const {
  // Sorting a copy leaves the quest's own list in its order. The sort is stable: tasks of equal
  // Order keep their sequence, and one without TaskInfo counts as 0.
  auto tasks = quest.ActiveTaskList;
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const auto& a, const auto& b) { return OrderOf(*a) < OrderOf(*b); });
  return tasks;
}

std::shared_ptr<ActiveTask> ExtendedQuestManager::GetActiveTask(const ActiveQuest& quest) const {
  for (const auto& task : SortedTasks(quest))
    if (!IsDone(*task)) return task;
  throw std::out_of_range("Quest " + std::to_string(quest.Id) + " has no task left to do");
}

std::shared_ptr<ActiveTask> ExtendedQuestManager::GetLastCompletedTask(const ActiveQuest& quest) const {
  const auto tasks = SortedTasks(quest);
  // Walks from the back: with orders 1, 2 and 3, of which 1 and 3 are done, it gives 3 although 2
  // is still open.
  for (auto task = tasks.rbegin(); task != tasks.rend(); ++task)
    if (IsDone(**task)) return *task;
  throw std::out_of_range("Quest " + std::to_string(quest.Id) + " has no completed task");
}

const EpisodeData* ExtendedQuestManager::GetEpisodeByNo(int episodeNo) const {
  return _episodeDataCollection ? _episodeDataCollection->GetEpisodeByNo(episodeNo) : nullptr;
}

const StoryQuest* ExtendedQuestManager::GetStoryQuest(int questId) const {
  return StoryQuests ? StoryQuests->GetStoryQuestByQuestId(questId) : nullptr;
}

const StoryTask* ExtendedQuestManager::GetStoryTask(int taskId) const {
  return StoryTasks ? StoryTasks->FindStoryTask(taskId) : nullptr;
}

bool ExtendedQuestManager::IsLastAreaQuest(int questId) const {
  const StoryQuest* story = GetStoryQuest(questId);
  // The quest must be its episode's last and that episode must end its area; a missing record
  // gives false.
  if (!story || !story->IsLastQuest) return false;
  const EpisodeData* episode = GetEpisodeByNo(story->EpisodeNo);
  return episode && episode->IsEndOfArea;
}

int ExtendedQuestManager::GetNextAreaNo(int questId) const {
  const StoryQuest* story = GetStoryQuest(questId);
  // Simply the next number, without a check that such an area exists; 0 means that the quest has
  // no story record.
  return story ? story->AreaNo + 1 : 0;
}

int ExtendedQuestManager::GetNextEpisodeNo(int questId) const {
  const StoryQuest* story = GetStoryQuest(questId);
  return story ? story->EpisodeNo + 1 : 0;
}

// Readiness is asked first, so a call during start-up gives false without a look at the quest
// list.
bool ExtendedQuestManager::HasActiveQuest() const { return IsReady() && !GetActiveQuests(Active).empty(); }

void ExtendedQuestManager::AcceptQuest(ActiveQuest& quest) { questManager->AcceptQuest(quest); }
void ExtendedQuestManager::CompleteTask(ActiveTask& task) { questManager->FinishTask(task); }
void ExtendedQuestManager::SetTaskState(ActiveTask& task, TaskState state) {
  questManager->SetTaskState(task, state);
}

}  // namespace quimbrell
