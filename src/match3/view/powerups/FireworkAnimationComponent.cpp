/*
 * Tells listeners which squares a firework has reached, in two independent streams, one for
 * destroying and one for gravity. The clip's events give the first indices one by one; an
 * automatic event then lets SendTheRest go on at the same pace. If the component is disabled
 * before that ends, OnDisable sends what is left at once. Each stream keeps its last index and
 * frame in its Reports, so whichever sender comes next continues where the previous one stopped.
 */
#include "match3/view/powerups/FireworkAnimationComponent.h"

#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"

namespace Match3 {

using namespace engine;

namespace {

constexpr int farthestIndex = 30;

}  // namespace

ENGINE_COMPONENT(FireworkAnimationComponent);

void FireworkAnimationComponent::Fields(Archive& a) {
  a("trailRenderers", trailRenderers);
  a("spritesToDisable", spritesToDisable);
  a("particlesToDisable", particlesToDisable);
  a("trailsToDisable", trailsToDisable);
}

void FireworkAnimationComponent::Events(AnimationEvent& e) {
  // The inherited events, completion among them, would be lost without this call.
  AnimationCompleteComponent::Events(e);
  e("OnDestroyPhase", [this](int index) { Send(destroy, index); });
  e("OnStartAutoDestroy", [this] { Run(SendTheRest(&destroy)); });
  e("OnGravityCheckPhase", [this](int index) { Send(gravityCheck, index); });
  e("OnStartAutoGravityCheck", [this] { Run(SendTheRest(&gravityCheck)); });
}

void FireworkAnimationComponent::ClearEvents() {
  AnimationCompleteComponent::ClearEvents();
  destroy = {};
  gravityCheck = {};
  // Direction goes back to 1 as well, so a reversed flight has to set it after this call.
  dir = 1;
}

// The clip ends before the farthest squares are reached, and the rules count on hearing of them all.
void FireworkAnimationComponent::OnDisable() {
  if (node->GetScene().IsUnloading()) return;
  for (Reports* reports : {&destroy, &gravityCheck}) {
    // Only a stream that had gone automatic is completed. Disabled at index 12, it sends 13 to 30
    // in one go, and a routine that still woke up would find nothing left to send.
    if (!std::exchange(reports->isAutomatic, false)) continue;
    while (reports->lastIndex < farthestIndex) Send(*reports, reports->lastIndex + 1);
  }
}

void FireworkAnimationComponent::Send(Reports& reports, int index) {
  // Index and frame are stored before the listener runs, so if it disables this component,
  // OnDisable goes on from the next index and repeats none. With dir -1, index 3 is reported as
  // -3.
  reports.lastIndex = index;
  reports.lastFrame = Time::FrameCount();
  Notify(reports.report, index * dir, dir);
}

Routine FireworkAnimationComponent::SendTheRest(Reports* reports) {
  // Has to be measured before the first Send, which overwrites lastFrame. If the clip's last
  // report came in frame 100 and this starts in 103, a report follows every 3 frames.
  const int framesBetween = Time::FrameCount() - reports->lastFrame;
  reports->isAutomatic = true;
  while (reports->lastIndex < farthestIndex) {
    Send(*reports, reports->lastIndex + 1);
    co_await Frames(framesBetween);
  }
}

void FireworkAnimationComponent::Reset() {
  // Clears the old points before the trails are shown again, or a streak from the previous flight
  // could appear.
  for (const auto& trail : trailRenderers) trail->Clear();
  Show(true);
}

void FireworkAnimationComponent::Show(bool isShown) {
  for (const auto& sprite : spritesToDisable) sprite->SetEnabled(isShown);
  // Sprites and trails vanish at once, whereas particles merely stop being emitted.
  for (const auto& particles : particlesToDisable) particles->emission = isShown;
  for (const auto& trail : trailsToDisable) trail->node->SetActive(isShown);
}

}  // namespace Match3
