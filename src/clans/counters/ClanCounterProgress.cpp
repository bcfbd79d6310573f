// How the player's traced actions become progress on the club's running counters.
#include "backend/sdk/Timestamp.h"
#include "clans/counters/ClanCounterManager.h"
#include "data/logs/LogManager.h"
#include "economy/tasks/Task.h"
#include "social/MessageManager.h"

namespace quimbrell {
namespace {

// Reads the task definition out of the counter's JSON data. Data that is not an object, or that
// does not convert, gives none, so one malformed task is passed over and the loop goes on to the
// others.
std::optional<Task> DefinitionOf(const Core::Model::Task& task) {
  if (!task.data.is_object()) return std::nullopt;
  try {
    return engine::FromTree<Task>(task.data);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The size of the step comes from the "Target" parameter. Without one the action counts as 1. The
// whole text has to be a decimal integer that fits an int: "3" gives 3, while "3x", "+3" and an
// empty text give 0.
int AmountOf(const TaskValues& parameters) {
  const auto target = parameters.find("Target");
  if (target == parameters.end()) return 1;
  int amount = 0;
  const std::string& text = target->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  return error == std::errc() && end == text.data() + text.size() ? amount : 0;
}

// "Target" is left out because it holds the amount, not a condition. Each other parameter of the
// action must be in the definition with the same value; the loop walks the action's parameters,
// not the definition's.
bool Matches(const Task& definition, const TaskValues& parameters) {
  for (const auto& [key, value] : parameters) {
    if (key == "Target") continue;
    const auto found = std::ranges::find(definition.TaskParameters, key, &TaskParameter::Key);
    if (found == definition.TaskParameters.end() || found->Value != value) return false;
  }
  return true;
}

// A start or end date of 0 means not running. Both ends are inclusive: with start 100 and end 200,
// a counter in phase Active runs at 100 and at 200 but not at 201.
bool IsRunning(const ActiveClanCounter& counter, std::int64_t now) {
  return counter.StartDate() != 0 && counter.StartDate() <= now && counter.EndDate() != 0 &&
         counter.EndDate() >= now && counter.Phase() == QuestStateType::Active;
}

}  // namespace

void ClanCounterManager::DataInputForActiveTask(TaskTypes taskType, const TaskValues& taskParameters) {
  const TaskType* type = TaskTypeService::GetTaskType(taskType);
  if (!type) return;
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  // A copy, so that a reply or a listener that changes the collection while the loop runs cannot
  // invalidate the iteration.
  const ActiveClanCounterList counters = activeClanCounterCollection;
  for (const auto& counter : counters) {
    if (!IsRunning(*counter, now)) continue;
    for (const auto& task : counter->Tasks()) {
      const std::optional<Task> definition = DefinitionOf(task);
      if (!definition || definition->Type != type->Id) continue;
      // Progress needs both numbers, and a task at its goal takes no more: 4 of 5 goes on, 5 of 5
      // is skipped.
      if (!task.current || !task.goal || *task.current >= *task.goal) continue;
      const int amount = AmountOf(taskParameters);
      if (!Matches(*definition, taskParameters)) continue;
      const int index = task.index.value_or(0);
      // The counter is captured by value, so the reply updates the same counter even if the
      // collection has dropped it by then. On failure the empty handler leaves the local count
      // unchanged.
      AddToCounter(
          counter->Type(), counter->Id(), index, amount, true,
          {this,
           [this, counter, index, amount](const std::optional<Core::Model::ProgressResponse>& reply) {
             OnProgress(counter, index, amount, reply);
           },
           [](const NimbCore::ApiException&) {}});
    }
  }
}

void ClanCounterManager::OnProgress(const ActiveClanCounterPtr& counter, int taskIndex, int amount,
                                    const std::optional<Core::Model::ProgressResponse>& reply) {
  if (!reply) return;
  auto& tasks = counter->Tasks();
  if (taskIndex < 0 || taskIndex >= std::ssize(tasks)) return;
  Core::Model::Task& progressed = tasks[taskIndex];
  // The backend's count replaces the local one, so progress that was made elsewhere is taken over
  // as well.
  progressed.current = reply->current;
  for (const auto& task : tasks) {
    if (!task.current || !task.goal || *task.current < *task.goal) continue;
    const auto completed =
        std::ranges::count_if(activeClanCounterCollection, [](const ActiveClanCounterPtr& each) {
          return each->Phase() == QuestStateType::Finished || each->Phase() == QuestStateType::Accepted;
        });
    if (completed >= AbuseCount) {
      LogManager::sendLogWarningEvent("Clan reward abuse", LogPriority::HIGH, "ClanCounterManager",
                                      "DataInputForActiveTask",
                                      {{"completedQuests", std::to_string(completed)}});
    }
    if (OnComplete.HasSubscribers()) OnComplete.Fire(counter);
    break;
  }
  if (progressed.current && progressed.goal && *progressed.current + amount >= *progressed.goal) {
    _messageManager->CheckMessages();
    _clanManager->GetActiveClanInfo({this, [](const ClanPtr&) {}});
  }
}

}  // namespace quimbrell
