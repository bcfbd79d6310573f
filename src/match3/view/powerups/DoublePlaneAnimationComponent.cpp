/*
 * Holds two components that share a class name but live in different namespaces. One passes the
 * idle and freeze events of a drop's clip on to two animators, and the other only carries the pace
 * of a flight.
 */
#include "match3/view/powerups/DoublePlaneAnimationComponent.h"

#include "engine/animation/Animator.h"

namespace quimbrell {

ENGINE_COMPONENT(DoublePlaneAnimationComponent);

void DoublePlaneAnimationComponent::Fields(engine::Archive& a) {
  a("plane1", plane1);
  a("plane2", plane2);
}

void DoublePlaneAnimationComponent::Events(engine::AnimationEvent& e) {
  e("OnIdle", [this] { Play("Idle"); });
  e("OnFreeze", [this] { Play("Freeze"); });
}

// Both animators change state in the same call, which keeps the two planes in step.
void DoublePlaneAnimationComponent::Play(std::string_view state) {
  plane1->Play(state);
  plane2->Play(state);
}

}  // namespace quimbrell

namespace Match3 {

// Registered by hand under a separate name, because the component above already uses the class
// name. The constant exists only for its initialiser, which does the registering.
[[maybe_unused]] static const bool isRegistered = engine::ComponentRegistry::Register(
    "DoublePlaneFlyOver", [](engine::Node& node) -> engine::Ref<engine::Component> {
      return node.Add<DoublePlaneAnimationComponent>();
    });

void DoublePlaneAnimationComponent::Fields(engine::Archive& a) {
  a("animationSpeed", animationSpeed);
  a("easeType", easeType);
}

}  // namespace Match3
