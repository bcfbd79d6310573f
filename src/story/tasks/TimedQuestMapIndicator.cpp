/*
 * Shows one of two signs, or neither, from the state of the task given to SetTask, and looks at
 * that state again when the quest manager reports a timed task complete.
 */
#include "story/tasks/TimedQuestMapIndicator.h"

#include "economy/tasks/ActiveTask.h"
#include "engine/Engine.h"
#include "story/quests/ExtendedQuestManager.h"

namespace quimbrell {

ENGINE_COMPONENT(TimedQuestMapIndicator);

void TimedQuestMapIndicator::Fields(engine::Archive& a) {
  a("Countdown", Countdown);
  a("Completed", Completed);
}

void TimedQuestMapIndicator::OnAwake() {
  storyQuests->OnTimedTaskComplete.Subscribe(this, &TimedQuestMapIndicator::OnTimedTaskComplete);
}

void TimedQuestMapIndicator::OnDestroy() {
  if (storyQuests) storyQuests->OnTimedTaskComplete.Unsubscribe(this);
}

void TimedQuestMapIndicator::SetTask(std::shared_ptr<ActiveTask> task) {
  _activeTask = std::move(task);
  Refresh();
}

void TimedQuestMapIndicator::Refresh() {
  // No task counts as Invalid, which hides both signs, so SetTask with null clears the indicator.
  const TaskState state = _activeTask ? _activeTask->State : TaskState::Invalid;
  if (Countdown) Countdown->SetActive(state == TaskState::InCountdown);
  if (Completed) Completed->SetActive(state == TaskState::CountdownFinish);
}

void TimedQuestMapIndicator::OnTimedTaskComplete(int taskId) {
  if (!_activeTask || _activeTask->TaskId != taskId) return;
  // Refresh only reads the stored state, so the state has to be brought up to date first.
  storyQuests->RefreshTimedTaskStatus(*_activeTask);
  Refresh();
}

}  // namespace quimbrell
