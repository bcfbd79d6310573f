/*
 * Describes a counter from creation to deletion. A CounterCreateRequest carries TaskRequests, a
 * Counter comes back with Tasks that also hold an index and the contributions of the players, and
 * progress is sent as a ProgressRequest and answered with a ProgressResponse. Small records are
 * declared before those that hold them, since an optional needs the complete type.
 * AccountRecords.h is included for Actor.
 */
#pragma once

#include "backend/api/model/AccountRecords.h"
#include "backend/api/model/Record.h"

// Shared counters: tasks that several players add progress to. Times are server seconds.
namespace Core::Model {

struct TaskRequestConditions : Record<TaskRequestConditions> {
  // An Int can be empty, which is distinct from a limit of 0.
  Int maxAmountPerUser;

  void Fields(engine::Archive& a);
};

// One reward.
struct Asset : Record<Asset> {
  Int value;
  Text type;
  Text subtype;
  Text place;

  void Fields(engine::Archive& a);
};

// Whom a counter or a reward refers to.
struct Subject : Record<Subject> {
  Text type;
  Text id;

  void Fields(engine::Archive& a);
};

// Rewards for one subject.
struct AssetGroup : Record<AssetGroup> {
  engine::Json data;
  List<Asset> assets;
  std::optional<Subject> subject;

  void Fields(engine::Archive& a);
};

// What is handed out as a task progresses, and when it is complete.
struct TaskRequestOn : Record<TaskRequestOn> {
  List<AssetGroup> progress;
  List<AssetGroup> complete;

  void Fields(engine::Archive& a);
};

struct Task : Record<Task> {
  Int index;
  engine::Json data;
  Int current;
  Int goal;
  std::optional<TaskRequestConditions> conditions;
  std::optional<TaskRequestOn> on;
  // The prefix is part of the map key: the player with id 42 is found under "user:42", not "42".
  Map<Actor> actors;  // by "user:<id>"

  void Fields(engine::Archive& a);
};

struct Counter : Record<Counter> {
  Text id;
  Text type;
  engine::Json data;
  List<Task> tasks;
  std::optional<Subject> from;
  Long exp;
  Long createDate;
  Long startDate;
  Long endDate;
  Long lastUpdateTime;
  Text phase;

  void Fields(engine::Archive& a);
};

// A task as it is sent on creation. It has no index and no actors, which belong to the stored
// Task.
struct TaskRequest : Record<TaskRequest> {
  engine::Json data;
  Int current;
  Int goal;
  std::optional<TaskRequestConditions> conditions;
  std::optional<TaskRequestOn> on;

  void Fields(engine::Archive& a);
};

struct CounterCreateRequest : Record<CounterCreateRequest> {
  Text type;
  engine::Json data;
  List<TaskRequest> tasks;
  Long exp;
  Long startDate;
  Long endDate;
  Long lastUpdateTime;
  Text phase;

  void Fields(engine::Archive& a);
};

struct CountersCreateRequest : Record<CountersCreateRequest> {
  // A single optional counter beside the list, of the same type as the list's entries.
  std::optional<CounterCreateRequest> _template;
  List<CounterCreateRequest> counters;

  void Fields(engine::Archive& a);
};

// The times and the phase of a counter, the members that can change after creation through this
// record.
struct CounterUpdateRequest : Record<CounterUpdateRequest> {
  Long exp;
  Long startDate;
  Long endDate;
  Long lastUpdateTime;
  Text phase;

  void Fields(engine::Archive& a);
};

// Two lists, so one reply can report that some counters were deleted and others were not. Look at
// failed as well before treating the deletion as done.
struct CounterDeleteResponse : Record<CounterDeleteResponse> {
  List<std::string> deleted;
  List<std::string> failed;

  void Fields(engine::Archive& a);
};

struct ProgressRequest : Record<ProgressRequest> {
  Int value;

  void Fields(engine::Archive& a);
};

struct ProgressResponse : Record<ProgressResponse> {
  Int clanId;
  Text counterId;
  Int taskIndex;
  Int current;
  Int goal;
  Int used;

  void Fields(engine::Archive& a);
};

// Has the same shape as ProgressRequest but is a type of its own, so the two cannot be mixed up in
// a call.
struct SingleIntUpdate : Record<SingleIntUpdate> {
  Int value;

  void Fields(engine::Archive& a);
};

}  // namespace Core::Model
