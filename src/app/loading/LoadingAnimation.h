#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/Promise.h"

namespace engine {
class Animator;
}

namespace quimbrell {

class LoadingManager;
class LoadingTutorialSelector;

// The curtain. Its closing clip must end with the event OnAnimationIdle, and its opening clip with
// OnAnimationFinish.
class LoadingAnimation : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;

  engine::Promise PlayEnter(const std::string& targetScene);
  engine::Promise PlayExit();

  bool Closed() const { return closed; }

 private:
  void OnAwake() override;
  void Arrive(bool isClosed, engine::Promise& awaited);

  engine::Inject<LoadingManager> loadingManager;

  engine::Ref<LoadingTutorialSelector> LoadingTutorial;
  engine::Ref<engine::Animator> Animator;

  engine::Promise _enter;
  engine::Promise _exit;
  bool closed = false;
};

}  // namespace quimbrell
