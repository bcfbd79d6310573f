/*
 * Maps counters, their tasks and rewards, and the progress calls to their wire keys. The nesting
 * follows the records: a Counter passes its tasks, a Task its conditions, rewards and actors, and
 * each of these lists its own keys in turn. Several request records repeat keys of the record they
 * create or change, so a key renamed in one has to be renamed in its counterparts.
 */
#include "backend/api/model/CounterRecords.h"

namespace Core::Model {

void TaskRequestConditions::Fields(engine::Archive& a) { a("maxAmountPerUser", maxAmountPerUser); }

void Asset::Fields(engine::Archive& a) {
  a("value", value);
  a("type", type);
  a("subtype", subtype);
  a("place", place);
}

void Subject::Fields(engine::Archive& a) {
  a("type", type);
  a("id", id);
}

void AssetGroup::Fields(engine::Archive& a) {
  a("data", data);
  a("assets", assets);
  a("subject", subject);
}

void TaskRequestOn::Fields(engine::Archive& a) {
  a("progress", progress);
  a("complete", complete);
}

void Task::Fields(engine::Archive& a) {
  a("index", index);
  a("data", data);
  a("current", current);
  a("goal", goal);
  a("conditions", conditions);
  // Two reward lists sit below this key, progress and complete.
  a("on", on);
  a("actors", actors);
}

void Counter::Fields(engine::Archive& a) {
  a("id", id);
  a("type", type);
  a("data", data);
  a("tasks", tasks);
  a("from", from);
  a("exp", exp);
  a("createDate", createDate);
  a("startDate", startDate);
  a("endDate", endDate);
  a("lastUpdateTime", lastUpdateTime);
  a("phase", phase);
}

// Shares its five keys with Task, which adds index and actors.
void TaskRequest::Fields(engine::Archive& a) {
  a("data", data);
  a("current", current);
  a("goal", goal);
  a("conditions", conditions);
  a("on", on);
}

void CounterCreateRequest::Fields(engine::Archive& a) {
  a("type", type);
  a("data", data);
  a("tasks", tasks);
  a("exp", exp);
  a("startDate", startDate);
  a("endDate", endDate);
  a("lastUpdateTime", lastUpdateTime);
  a("phase", phase);
}

void CountersCreateRequest::Fields(engine::Archive& a) {
  // template is a reserved word in C++, so the member carries an underscore that the key must not
  // have.
  a("template", _template);
  a("counters", counters);
}

// Has no type, data or tasks, so an update through this record cannot touch them.
void CounterUpdateRequest::Fields(engine::Archive& a) {
  a("exp", exp);
  a("startDate", startDate);
  a("endDate", endDate);
  a("lastUpdateTime", lastUpdateTime);
  a("phase", phase);
}

void CounterDeleteResponse::Fields(engine::Archive& a) {
  a("deleted", deleted);
  a("failed", failed);
}

void ProgressRequest::Fields(engine::Archive& a) { a("value", value); }

void ProgressResponse::Fields(engine::Archive& a) {
  a("clanId", clanId);
  a("counterId", counterId);
  a("taskIndex", taskIndex);
  a("current", current);
  a("goal", goal);
  a("used", used);
}

void SingleIntUpdate::Fields(engine::Archive& a) { a("value", value); }

}  // namespace Core::Model
