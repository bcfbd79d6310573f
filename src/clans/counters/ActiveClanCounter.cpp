/*
 * Reads one clan counter's record through typed getters, turning optional wire fields into enums,
 * strings and custom data, with a fallback for what is missing. A type, phase or creator name that
 * does not parse becomes a default value, and custom data that cannot be read becomes no value.
 * Rewards of a task are found by the quest task id kept inside the task's own data and are grouped
 * by receiver.
 */
#include "clans/counters/ActiveClanCounter.h"

#include "economy/tasks/Task.h"

namespace quimbrell {
namespace {

const std::vector<Core::Model::Task> noTasks;

// The whole text must be a number that fits an int: "12" gives 12, while "12a", " 12" and an
// overflowing value give 0, the same as no text.
int Decimal(const std::optional<std::string>& text) {
  if (!text) return 0;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

}  // namespace

void CounterCustomData::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Extra", Extra);
}

ClanCounterType ActiveClanCounter::Type() const {
  return engine::ParseEnum<ClanCounterType>(_counterResponseData.type.value_or(""))
      .value_or(ClanCounterType::Invalid);
}

// A phase that does not parse counts as WaitingActivation, whereas Type falls back to Invalid.
QuestStateType ActiveClanCounter::Phase() const {
  return engine::ParseEnum<QuestStateType>(_counterResponseData.phase.value_or(""))
      .value_or(QuestStateType::WaitingActivation);
}

std::vector<Core::Model::Task>& ActiveClanCounter::Tasks() {
  // This overload adds an empty list to the record when there is none, so the returned reference
  // can be filled. The const overload leaves the record as it is and lends the shared empty list.
  if (!_counterResponseData.tasks) _counterResponseData.tasks.emplace();
  return *_counterResponseData.tasks;
}

const std::vector<Core::Model::Task>& ActiveClanCounter::Tasks() const {
  return _counterResponseData.tasks ? *_counterResponseData.tasks : noTasks;
}

CounterSubjectType ActiveClanCounter::CreatorType() const {
  if (!_counterResponseData.from) return CounterSubjectType::Invalid;
  return engine::ParseEnum<CounterSubjectType>(_counterResponseData.from->type.value_or(""))
      .value_or(CounterSubjectType::Invalid);
}

std::string ActiveClanCounter::CreatorId() const {
  return _counterResponseData.from ? _counterResponseData.from->id.value_or("") : "";
}

std::optional<CounterCustomData> ActiveClanCounter::Data() const {
  if (_counterResponseData.data.is_null()) return std::nullopt;
  try {
    return engine::FromTree<CounterCustomData>(_counterResponseData.data);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Uses the first task whose "Id" matches and looks no further. An unknown task, or one without
// "on" or without the wanted groups, gives an empty map.
ActiveClanCounter::Rewards ActiveClanCounter::GetRewardForTask(int taskId, OnTask onType) const {
  Rewards rewards;
  for (const auto& task : Tasks()) {
    // Only a task made on this device holds the definition itself; one read from the backend holds JSON.
    if (!task.data.is_object() || !task.data.contains("Id") || !task.data.contains("TaskParameters"))
      continue;
    if (task.data["Id"] != taskId) continue;
    if (!task.on) return rewards;
    const auto& groups = onType == OnTask::Complete ? task.on->complete : task.on->progress;
    if (!groups) return rewards;
    for (const auto& group : *groups) {
      const CounterSubjectType receiver =
          group.subject ? engine::ParseEnum<CounterSubjectType>(group.subject->type.value_or(""))
                              .value_or(CounterSubjectType::Invalid)
                        : CounterSubjectType::Invalid;
      // Groups for the same receiver add to one list. A group without assets still leaves its
      // receiver in the map, with an empty list.
      auto& list = rewards[receiver];
      if (!group.assets) continue;
      for (const auto& asset : *group.assets) {
        list.push_back(ExchangeData{static_cast<ExchangeType>(Decimal(asset.type)), Decimal(asset.subtype),
                                    asset.value.value_or(0)});
      }
    }
    return rewards;
  }
  return rewards;
}

std::vector<ExchangeData> ActiveClanCounter::GetRewardForSubjectType(int taskId, OnTask onType,
                                                                     CounterSubjectType type) const {
  const auto task = _onTaskRewards.find(taskId);
  if (task == _onTaskRewards.end()) return {};
  const auto on = task->second.find(onType);
  if (on == task->second.end()) return {};
  const auto list = on->second.find(type);
  return list == on->second.end() ? std::vector<ExchangeData>() : list->second;
}

bool ActiveClanCounter::IsFirstTaskContainsActor(const std::string& userId) const {
  const auto& tasks = Tasks();
  // Actors are keyed by kind and id together, so user 42 is looked up as "user:42".
  return !tasks.empty() && tasks.front().actors && tasks.front().actors->contains("user:" + userId);
}

bool ActiveClanCounter::IsFirstTaskGoalCompleted() const {
  const auto& tasks = Tasks();
  return !tasks.empty() && tasks.front().goal && tasks.front().current &&
         *tasks.front().goal == *tasks.front().current;
}

}  // namespace quimbrell
