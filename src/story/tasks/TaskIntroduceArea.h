#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Image;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class ActiveQuest;
class ExtendedQuestManager;
class HudController;
class SoundManager;
class TaskIconProvider;
struct MainSceneLoaderCompleteSignal;

// One icon of the HUD's announcement of new quests.
class TaskIntroduceItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("TaskIcon", TaskIcon); }
  void Refresh(const ActiveQuest& quest, SoundManager* sounds, TaskIconProvider& icons);

  engine::Ref<engine::Image> TaskIcon;
};

// Announces the quests that the story has just opened: their icons pop out beside the tasks button, whose
// own notification closes meanwhile. One announcement at a time; those asked for meanwhile are dropped.
class TaskIntroduceArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;

  void Run();
  void MainSceneReady() { _mainSceneReady = true; }
  void OnOpen();
  void OnAnimationFinish();
  bool IsRunning() const { return _running; }

  std::vector<engine::Ref<TaskIntroduceItem>> TaskIntroduceItems;
  engine::Ref<engine::Animator> Animator, TaskButtonAnimator;
  float ShowDelay = 0.5f;

 private:
  void OnStart() override;
  void OnDestroy() override;
  engine::Routine Introduce(std::vector<std::shared_ptr<ActiveQuest>> quests);
  void SetArrowShown(bool shown);

  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<SoundManager> sounds;
  engine::Inject<TaskIconProvider> icons;
  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::InjectOptional<HudController> hudController;
  bool _running = false;
  bool _mainSceneReady = false;
};

}  // namespace quimbrell
