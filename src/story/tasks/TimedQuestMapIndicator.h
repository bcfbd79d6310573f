#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace quimbrell {

struct ActiveTask;
class ExtendedQuestManager;

// A sign over the café item that a timed task waits on: a clock while it counts down, a tick once done.
class TimedQuestMapIndicator : public engine::Component {
 public:
  static constexpr char TemplateName[] = "TimedQuestMapIndicator";

  void Fields(engine::Archive& a) override;
  void SetTask(std::shared_ptr<ActiveTask> task);
  void Refresh();
  void OnTimedTaskComplete(int taskId);

  engine::Ref<engine::Node> Countdown, Completed;

 private:
  void OnAwake() override;
  void OnDestroy() override;

  engine::Inject<ExtendedQuestManager> storyQuests;
  std::shared_ptr<ActiveTask> _activeTask;
};

}  // namespace quimbrell
