// How the story moves on from a paid task, and the history of the cutscenes already seen.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "data/timers/TimeManager.h"
#include "engine/base/Text.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/cutscenes/CutsceneQueuePopup.h"
#include "story/quests/ExtendedQuestManager.h"

namespace quimbrell {

namespace {

using enum QuestStateType;

constexpr int taskActivatedLog = 200200;

// Having ended is not enough for a deleted quest; it counts only if IsCompleted() holds.
bool IsDoneQuest(const ActiveQuest& quest) {
  return quest.IsCompleted() || (quest.IsEndedCompletely() && !quest.IsDeleted());
}

// A cutscene refused because another plays: the story does not go on from it.
void LogRefusal(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogManager::sendLogWarningEvent(std::string("A story cutscene did not play: ") + e.what());
  }
}

// Leaves out empty names but not repeats; a caller that wants each name once has to ask the set
// first.
void Append(std::vector<std::string>& list, std::set<std::string>* seen, const std::string& name) {
  if (name.empty()) return;
  list.push_back(name);
  if (seen) seen->insert(name);
}

}  // namespace

// Looked up at each call, and null while there is no manager. A step that runs later, as in
// ActivateNextQuest, asks again instead of relying on an earlier answer.
engine::Ref<CutsceneManager> ExtendedQuestManager::Cutscenes() {
  const engine::InjectOptional<CutsceneManager> current;
  return current ? current.GetRef() : nullptr;
}

engine::Promise ExtendedQuestManager::ActivateNextQuest() {
  // Has to be a copy: the call below may extend the list itself, and the quests missing from the
  // copy are the new ones.
  const auto before = questManager->activeQuestCollection.ActiveQuestList;
  questManager->CheckForNewAvailableQuests();
  std::vector<std::string> scenes;
  for (const auto& quest : questManager->activeQuestCollection.ActiveQuestList) {
    if (std::find(before.begin(), before.end(), quest) != before.end()) continue;
    const auto tasks = SortedTasks(*quest);
    if (tasks.empty()) continue;
    const StoryTask* story = GetStoryTask(tasks.front()->TaskId);
    if (story && !story->PreSceneId.empty()) scenes.push_back(story->PreSceneId);
  }
  // Chains the scenes one after another. Names are captured by copy, as the steps may run after
  // this method has returned. A step that finds no cutscene manager counts as done.
  engine::Promise sequence = engine::Promise::Resolved();
  for (const std::string& scene : scenes)
    sequence = sequence.Then(this, [scene] {
      return Cutscenes() ? Cutscenes()->PlayCutsceneByName(scene) : engine::Promise::Resolved();
    });
  return sequence.Finally(this, [this] { GameStateFree(); });
}

void ExtendedQuestManager::TaskRefreshed(ActiveTask& task) {
  // Set for any change of state, not just completion: the start of a countdown adds a scene to the
  // history as well.
  _isQuestListDirty = true;
  if (task.State != TaskState::Completed || !task.TaskInfo) return;
  const StoryTask& story = StoryTasks->getStoryTaskByTaskId(task.TaskInfo->Id);
  // The id is kept rather than the reference, because the task may be gone when the scene ends. It
  // is looked up again then, and if it is not found the story does not go on from here.
  const int taskId = task.TaskId;
  if (story.PostSceneId.empty() || !Cutscenes()) return PlayPreCutsceneIfExist(task);
  Cutscenes()
      ->PlayCutsceneByName(story.PostSceneId)
      .Then(this,
            [this, taskId] {
              if (const auto completed = questManager->activeQuestCollection.FindTaskById(taskId))
                PlayPreCutsceneIfExist(*completed);
            })
      .Catch(this, &LogRefusal);
}

// Takes the task just completed and plays the opening scene of the one after it. If the completed
// task is the last in the list, new quests or the end of the episode follow instead.
void ExtendedQuestManager::PlayPreCutsceneIfExist(ActiveTask& task) {
  const auto quest = questManager->activeQuestCollection.FindQuestFromTaskId(task.TaskId);
  if (!quest) return;
  const auto& tasks = quest->ActiveTaskList;
  if (!tasks.empty() && tasks.back()->TaskId == task.TaskId) {
    if (EpisodeCompletePercentage < 100) {
      ActivateNextQuest();
    } else {
      CompleteEpisode(*quest);
    }
    return;
  }
  // The next task is found by its order alone, so the orders within a quest must run without gaps:
  // after 2 only 3 will do.
  const int nextOrder = (task.TaskInfo ? task.TaskInfo->Order : 0) + 1;
  const auto next = std::find_if(tasks.begin(), tasks.end(), [nextOrder](const auto& candidate) {
    return candidate->TaskInfo && candidate->TaskInfo->Order == nextOrder;
  });
  if (next == tasks.end()) return;
  LogManager::LogAction(taskActivatedLog, (*next)->TaskId);
  const StoryTask* story = GetStoryTask((*next)->TaskId);
  // With nothing to play the game is free at once, otherwise after the scene. A refused scene is
  // only logged and sends no such signal from here.
  if (!story || story->PreSceneId.empty() || !Cutscenes()) return GameStateFree();
  Cutscenes()
      ->PlayCutsceneByName(story->PreSceneId)
      .Then(this, [this] { GameStateFree(); })
      .Catch(this, &LogRefusal);
}

void ExtendedQuestManager::CompleteEpisode(ActiveQuest& quest) {
  const StoryQuest* story = GetStoryQuest(quest.Id);
  // Full percentage alone does not end an episode: the quest must also be marked as its last.
  // Otherwise the next quests are opened.
  if (!story || !story->IsLastQuest) {
    ActivateNextQuest();
    return;
  }
  const EpisodeData* episode = GetEpisodeByNo(story->EpisodeNo);
  if (!episode) throw std::out_of_range("Episode " + std::to_string(story->EpisodeNo) + " has no record");
  OnEpisodeComplete.Fire(*episode, quest);
}

void ExtendedQuestManager::GameStateFree() {
  if (!QuestCheatActive) OnGameStateFree.FireProtected();
}

// Lists the quests that lead to this one: for each earlier episode the ancestors of its last quest
// and that quest, then the ancestors within its own episode. A quest in episode 3 thus brings the
// traces of 1 and 2 first. Quests of an earlier episode that its last quest does not depend on are
// absent. The graphs must have been composed before.
std::vector<int> ExtendedQuestManager::GetBackTraceQuests(int questId, bool includeSelf) {
  const StoryQuest* self = GetStoryQuest(questId);
  if (!self) throw std::out_of_range("Quest " + std::to_string(questId) + " has no story record");
  std::vector<int> result;
  std::size_t size = 0;
  for (const auto& [episode, graph] : StoryQuests->EpisodeQuestGraphs)
    if (episode < self->EpisodeNo) size += graph->Count();
  result.reserve(size + 8);
  for (const auto& [episode, graph] : StoryQuests->EpisodeQuestGraphs) {
    if (episode >= self->EpisodeNo) continue;
    // Throws when an earlier episode has no quest marked last.
    const int last = StoryQuests->EpisodeLastQuest.at(episode);
    const StoryQuest* lastQuest = GetStoryQuest(last);
    for (const StoryQuest& ancestor : graph->ListToRoot(*lastQuest)) result.push_back(ancestor.QuestId);
    result.push_back(last);
  }
  if (StoryQuestGraph* graph = StoryQuests->GetEpisodeGraph(self->EpisodeNo))
    for (const StoryQuest& ancestor : graph->ListToRoot(*self)) result.push_back(ancestor.QuestId);
  if (includeSelf) result.push_back(questId);
  return result;
}

// Names follow the order in which each task plays them and may repeat. A quest without a
// definition is skipped, but a task without a story record throws.
std::vector<std::string> ExtendedQuestManager::GetBackTraceCutScenes(int questId, bool includeSelf) {
  std::vector<std::string> result;
  for (const int id : GetBackTraceQuests(questId, includeSelf)) {
    const Quest* definition = questManager->questCollection->FindQuestById(id);
    if (!definition) continue;
    // Sorted by reference: the quest engine's tasks point into the catalogue's list, which keeps its order.
    std::vector<const Task*> tasks;
    tasks.reserve(definition->Tasks.size());
    for (const Task& task : definition->Tasks) tasks.push_back(&task);
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task* a, const Task* b) { return *a < *b; });
    result.reserve(result.size() + tasks.size() * 4);
    for (const Task* task : tasks) {
      const StoryTask& story = StoryTasks->getStoryTaskByTaskId(task->Id);
      Append(result, nullptr, story.PreSceneId);
      Append(result, nullptr, story.TimeStartSceneId);
      Append(result, nullptr, story.TimeUpSceneId);
      Append(result, nullptr, story.PostSceneId);
    }
  }
  return result;
}

// Rebuilds the history only after a change, first from the running quests, then from finished ones
// that no running quest leads back to. The reference is to the stored list, which the next rebuild
// replaces.
const std::vector<std::string>& ExtendedQuestManager::GetCompletedCutSceneList() {
  if (!_isQuestListDirty) return _completeCutsceneList;
  const auto& quests = questManager->activeQuestCollection.ActiveQuestList;
  std::vector<int> done;
  for (const auto& quest : quests)
    if (IsDoneQuest(*quest)) done.push_back(quest->Id);
  std::vector<std::string> result;
  std::set<std::string> seen;
  for (const auto& quest : quests) {
    if (!quest->IsRunning() || !GetStoryQuest(quest->Id)) continue;
    for (const int id : GetBackTraceQuests(quest->Id, true)) std::erase(done, id);
    const auto earlier = GetBackTraceCutScenes(quest->Id, false);
    // The last scene of the trace stands for the whole: if it is listed, the trace is taken as
    // already there.
    if (!earlier.empty() && std::find(result.begin(), result.end(), earlier.back()) == result.end()) {
      for (const std::string& name : earlier)
        if (!seen.contains(name)) Append(result, &seen, name);
    }
    // Goes up to the first task not completed. That one still adds its opening scene, which plays
    // when a task becomes current.
    for (const auto& task : SortedTasks(*quest)) {
      const StoryTask* story = GetStoryTask(task->TaskId);
      if (!story) break;
      Append(result, &seen, story->PreSceneId);
      // The state of a timed task decides how much was seen: InCountdown gives the opening and
      // start scenes, CountdownFinish adds the time-up scene, Completed the post scene as well. In
      // other states only the opening scene counts.
      if (task->TaskInfo && task->TaskInfo->Type == PayXStarWaitYMinute) {
        if (task->State == TaskState::Completed || task->State == TaskState::InCountdown) {
          Append(result, &seen, story->TimeStartSceneId);
          // Its lasting effects are the time-up scene's as well.
          if (task->State == TaskState::Completed) Append(result, &seen, story->TimeUpSceneId);
        } else if (task->State == TaskState::CountdownFinish) {
          Append(result, &seen, story->TimeStartSceneId);
          Append(result, &seen, story->TimeUpSceneId);
        } else {
          break;
        }
      }
      if (task->State != TaskState::Completed) break;
      Append(result, &seen, story->PostSceneId);
    }
  }
  for (const int id : done) {
    if (!GetStoryQuest(id)) continue;
    const auto trace = GetBackTraceCutScenes(id, true);
    if (trace.empty() || seen.contains(trace.back())) continue;
    for (const std::string& name : trace)
      if (!seen.contains(name)) Append(result, &seen, name);
  }
  // Cleared only now, so an exception above leaves the old list and lets the next call try again.
  _isQuestListDirty = false;
  _completeCutsceneList = std::move(result);
  return _completeCutsceneList;
}

// Timed tasks.

void ExtendedQuestManager::StartQuestTimer(ActiveTask& task, std::function<void()> continuation) {
  // The record and the duration are checked before the timer starts, so a task that lacks either
  // throws with nothing changed.
  const StoryTask& story = StoryTasks->getStoryTaskByTaskId(task.TaskInfo->Id);
  const TaskParameter* duration = nullptr;
  for (const TaskParameter& parameter : task.TaskInfo->TaskParameters)
    if (parameter.Key == "Duration") duration = &parameter;
  const auto minutes = duration ? engine::ParseNumber<double>(duration->Value) : std::nullopt;
  if (!minutes) throw std::invalid_argument("Timed task " + std::to_string(task.TaskId) + " has no Duration");
  // Minutes become seconds, 1.5 giving 90. The entry must exist before the state changes, since
  // RefreshTimedTaskStatus turns a task InCountdown without an active entry into CountdownFinish.
  _timeManager->startTimeEntry(node, TimedTaskKey(task.TaskId), static_cast<float>(*minutes * 60));
  SetTaskState(task, TaskState::InCountdown);
  if (story.TimeStartSceneId.empty() || !Cutscenes()) {
    if (continuation) continuation();
    return;
  }
  // If the scene is refused the countdown runs on, but the continuation is not called.
  Cutscenes()
      ->PlayCutsceneByName(story.TimeStartSceneId)
      .Then(this,
            [continuation] {
              if (continuation) continuation();
            })
      .Catch(this, &LogRefusal);
}

// Finishing a countdown at once ends the wait as the time being up would: the time-up scene brings the café
// what the wait brought, and the task then completes with its post scene. The history replays both at the
// next start, so the café must have seen both now. A countdown that has already ended has had its time-up
// scene asked for.
void ExtendedQuestManager::FinishCountdownNow(ActiveTask& task) {
  const int taskId = task.TaskId;
  const std::string key = TimedTaskKey(taskId);
  // Asked before the entry is deleted, since the answer would be lost afterwards.
  const bool counting = _timeManager->activeEntryLogExists(node, key);
  // Not to end later, and play its time-up scene again, for a task that is done.
  _timeManager->deleteTimeEntryLog(node, key);
  SetTaskState(task, TaskState::CountdownFinish);
  // May run only after a scene, so the task is looked up again by id. One that has left
  // CountdownFinish in the meantime is not completed a second time.
  const auto complete = [this, taskId] {
    const auto finished = questManager->activeQuestCollection.FindTaskById(taskId);
    if (finished && finished->State == TaskState::CountdownFinish) CompleteTask(*finished);
  };
  const StoryTask* story = GetStoryTask(taskId);
  if (!counting || !story || story->TimeUpSceneId.empty() || !Cutscenes()) return complete();
  // Refused, as while another cutscene plays, the task completes all the same.
  Cutscenes()->PlayCutsceneByName(story->TimeUpSceneId).Catch(this, &LogRefusal).Then(this, complete);
}

// Reads the task id from what follows the prefix and ignores other keys. Listeners are told before
// the scene is looked for, so they hear of the end even when the task has none.
void ExtendedQuestManager::onTimeFinish(const std::string& key, int) {
  if (key.find(TimedTaskPrefix) == std::string::npos) return;
  const auto id = engine::ParseNumber<int>(
      std::string_view(key).substr(key.find(TimedTaskPrefix) + std::string_view(TimedTaskPrefix).size()));
  if (!id) return;
  OnTimedTaskComplete.FireProtected(*id);
  const StoryTask* story = GetStoryTask(*id);
  if (!story || story->TimeUpSceneId.empty()) return;
  PlayTimeUpScene(story->TimeUpSceneId);
}

// A time-up scene does not interrupt: the café, a running cutscene and open popups are checked in
// this order, and each can put it off.
void ExtendedQuestManager::PlayTimeUpScene(const std::string& sceneId) {
  if (!Cutscenes()) {
    // No café is loaded, as during a level: it plays once the café is back (RebindTimers).
    if (std::ranges::find(_pendingTimeUpScenes, sceneId) == _pendingTimeUpScenes.end())
      _pendingTimeUpScenes.push_back(sceneId);
    return;
  }
  if (Cutscenes()->IsAnyCutsceneRunning()) {
    LogManager::sendLogEvent(sceneId + " mevcut cutscene bitince oynatılacak.");
    // The flow may have chained its next play on the same completion: decide again once it is over.
    const auto current = Cutscenes()->CurrentCutscene();
    engine::Promise done = current ? current->OnComplete : engine::Promise::Resolved();
    done.Then(this, [this, sceneId] { PlayTimeUpScene(sceneId); });
    return;
  }
  if (!_popupManager || !_popupManager->IsAnyPopupOpen()) {
    Cutscenes()->PlayCutsceneByName(sceneId).Catch(this, &LogRefusal);
    return;
  }
  LogManager::sendLogEvent(sceneId + " mevcut popup kapatılınca oynayacak.");
  _popupManager->Queue<CutsceneQueuePopup>(0, nullptr, sceneId);
}

// Catches up with a countdown whose entry is no longer active. It asks for no scene itself.
void ExtendedQuestManager::RefreshTimedTaskStatus(ActiveTask& task) {
  if (task.State == TaskState::InCountdown &&
      !_timeManager->activeEntryExists(node, TimedTaskKey(task.TaskId)))
    SetTaskState(task, TaskState::CountdownFinish);
}

engine::DateTime ExtendedQuestManager::GetCountdownFinishTimeOfTask(const ActiveTask& task) const {
  if (task.State == TaskState::InCountdown) {
    if (const auto entry = _timeManager->getActiveEntryLog(node, TimedTaskKey(task.TaskId)))
      return entry->EndDate();
  }
  // Also reached by a task InCountdown whose entry is gone. The caller then gets the present time,
  // as if the countdown were just ending.
  LogManager::sendLogErrorEvent("task " + std::to_string(task.TaskId) + " task not in Countdown");
  return engine::Time::UtcNow();
}

// Asks the time manager and not the task states, so a state that has not been refreshed yet does
// not matter.
bool ExtendedQuestManager::IsAnyTimedTaskRunning() const {
  for (const auto& quest : questManager->activeQuestCollection.ActiveQuestList)
    for (const auto& task : quest->ActiveTaskList)
      if (_timeManager->activeEntryExists(node, TimedTaskKey(task->TaskId))) return true;
  return false;
}

}  // namespace quimbrell
