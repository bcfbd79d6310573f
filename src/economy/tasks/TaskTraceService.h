/*
 * Relays a task type and its parameters from a reporter to the subscribed listeners through one
 * event, and stores no report itself.
 */
#pragma once

#include "economy/tasks/TaskBase.h"
#include "economy/tasks/TaskTypeService.h"

namespace quimbrell {

class ITaskTracerMember {
 public:
  virtual ~ITaskTracerMember() = default;
  virtual void DataInputForActiveTask(TaskTypes taskType, const TaskValues& parameters) = 0;
};

// Carries reports of progress from wherever it is made to whoever runs tasks.
class TaskTraceService {
 public:
  void SubscribeForTaskTraceEvents(engine::Owner owner, ITaskTracerMember& listener) {
    // The bound function holds a bare pointer, so the listener must still exist whenever a report
    // is fired to it.
    _traceListeners.Subscribe(owner, std::bind_front(&ITaskTracerMember::DataInputForActiveTask, &listener));
  }

  void DataInputForActiveTask(TaskTypes taskType, const TaskValues& parameters = {}) const {
    _traceListeners.Fire(taskType, parameters);
  }

 private:
  engine::Event<TaskTypes, const TaskValues&> _traceListeners;
};

}  // namespace quimbrell
