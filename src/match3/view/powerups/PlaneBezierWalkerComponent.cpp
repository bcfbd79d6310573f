/*
 * Walks a node along a spline at a speed read from a curve, one step a frame, until it is close
 * enough to the end.
 */
#include "match3/view/powerups/PlaneBezierWalkerComponent.h"

#include "engine/Engine.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(PlaneBezierWalkerComponent);

void PlaneBezierWalkerComponent::Fields(Archive& a) {
  a("speedCurve", speedCurve);
  a("relaxationAtEndPoints", relaxationAtEndPoints);
}

void PlaneBezierWalkerComponent::StartMovement(Action<float> onStep, Action<> onComplete) {
  // A walk still under way is dropped, and its `onComplete` does not run.
  StopAllRoutines();
  Run(MovementRoutine(std::move(onStep), std::move(onComplete)));
}

Routine PlaneBezierWalkerComponent::MovementRoutine(Action<float> onStep, Action<> onComplete) {
  for (float progress = 0;; co_await NextFrame()) {
    progress = spline.Advance(progress, speedCurve.Evaluate(progress) * Time::Delta());
    node->SetPosition(spline.PointAt(progress));
    // With 0.01 the walk stops at a progress of 0.99 or more.
    if (progress >= 1 - relaxationAtEndPoints) break;
    onStep(progress);
  }
  onStep(1);
  onComplete();
}

}  // namespace Match3
