#pragma once

#include <map>
#include <memory>

#include "backend/api/model/CounterRecords.h"
#include "economy/ExchangeData.h"
#include "economy/quests/ActiveQuest.h"

namespace quimbrell {

// On the wire a counter's "type" is the name; it is read in any case.
ENGINE_ENUM(ClanCounterType, Invalid, Global, Personal, Request, Event);
// Who receives a reward or made a counter; on the wire the name in lower case.
ENGINE_ENUM(CounterSubjectType, Invalid, Clan, User, Actor, Actors, ClanUsers, ClanScore);

// What the club features keep in a counter's "data".
struct CounterCustomData {
  void Fields(engine::Archive& a);

  int Id = 0;  // of the quest the counter was made from
  engine::Json Extra;
};

// How one task of a new counter is set up.
struct CounterTaskData {
  using Rewards = std::map<CounterSubjectType, std::vector<ExchangeData>>;

  int ContributionLimit = 0;  // the most one member may add
  Rewards ProgressRewards;    // on every addition
  Rewards CompleteRewards;    // when the goal is reached
};

// One counter of the club, over the backend's record. Progress written into its tasks stays in the record.
class ActiveClanCounter {
 public:
  ENGINE_NESTED_ENUM(OnTask, Progress, Complete);
  using Rewards = std::map<CounterSubjectType, std::vector<ExchangeData>>;

  explicit ActiveClanCounter(Core::Model::Counter counterData)
      : _counterResponseData(std::move(counterData)) {}

  std::string Id() const { return _counterResponseData.id.value_or(""); }
  ClanCounterType Type() const;
  QuestStateType Phase() const;
  void SetPhase(QuestStateType phase) { _counterResponseData.phase = engine::EnumName(phase); }
  std::int64_t StartDate() const { return _counterResponseData.startDate.value_or(0); }
  void SetStartDate(std::int64_t date) { _counterResponseData.startDate = date; }
  std::int64_t EndDate() const { return _counterResponseData.endDate.value_or(0); }
  void SetEndDate(std::int64_t date) { _counterResponseData.endDate = date; }
  std::int64_t ExpirationTime() const { return _counterResponseData.exp.value_or(0); }
  void SetExpirationTime(std::int64_t time) { _counterResponseData.exp = time; }
  // Empty when the backend gave no tasks.
  std::vector<Core::Model::Task>& Tasks();
  const std::vector<Core::Model::Task>& Tasks() const;
  CounterSubjectType CreatorType() const;
  std::string CreatorId() const;
  // None when "data" is absent or does not read as custom data.
  std::optional<CounterCustomData> Data() const;

  Rewards GetRewardForTask(int taskId, OnTask onType) const;
  std::vector<ExchangeData> GetRewardForSubjectType(int taskId, OnTask onType, CounterSubjectType type) const;
  bool IsFirstTaskContainsActor(const std::string& userId) const;
  bool IsFirstTaskGoalCompleted() const;

  const Core::Model::Counter& Record() const { return _counterResponseData; }

 private:
  Core::Model::Counter _counterResponseData;
  std::map<int, std::map<OnTask, Rewards>> _onTaskRewards;
};

using ActiveClanCounterPtr = std::shared_ptr<ActiveClanCounter>;
using ActiveClanCounterList = std::vector<ActiveClanCounterPtr>;

}  // namespace quimbrell
