/*
 * Plays the curtain's clips and turns their end events into promises, which LoadingManager chains
 * its scene switch on.
 */
#include "app/loading/LoadingAnimation.h"

#include "app/loading/LoadingManager.h"
#include "app/loading/LoadingTutorialSelector.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace quimbrell {

ENGINE_COMPONENT(LoadingAnimation);

void LoadingAnimation::Fields(engine::Archive& a) {
  a("LoadingTutorial", LoadingTutorial);
  a("Animator", Animator);
}

void LoadingAnimation::Events(engine::AnimationEvent& e) {
  e("OnAnimationIdle", [this] { Arrive(true, _enter); });
  e("OnAnimationFinish", [this] { Arrive(false, _exit); });
}

void LoadingAnimation::OnAwake() {
  // Holds the curtain still until PlayEnter sets the speed to 1.
  Animator->SetSpeed(0);
  loadingManager->SetLoadingAnimation(this);
}

engine::Promise LoadingAnimation::PlayEnter(const std::string& targetScene) {
  Animator->SetSpeed(1);
  Animator->SetBool("ToLevel", targetScene == SceneNames::Match3);
  LoadingTutorial->SetMode(targetScene == SceneNames::Match3);
  // A fresh promise for each run, kept here so that the clip's event can resolve it.
  return _enter = {};
}

engine::Promise LoadingAnimation::PlayExit() {
  Animator->SetSpeed(1);
  Animator->SetTrigger("Exit");
  return _exit = {};
}

void LoadingAnimation::Arrive(bool isClosed, engine::Promise& awaited) {
  closed = isClosed;
  // The state is set and the member emptied first, so a continuation sees the right Closed() and
  // may start the next clip.
  std::exchange(awaited, {}).Resolve();
}

}  // namespace quimbrell
