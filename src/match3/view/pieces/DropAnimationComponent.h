#pragma once

#include "engine/animation/Curve.h"
#include "match3/view/common/StartFallAnimationComponent.h"

namespace Match3 {

// Tells when a destroyed piece is far enough gone for those above it to fall.
class DropDestroyAnimationComponent : public StartFallAnimationComponent {};

// Also tells when a drop that merges into a power-up starts to fly.
class DropAnimationComponent : public DropDestroyAnimationComponent {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterStartMoveEvent(engine::Action<> action) { startMoveEvent = std::move(action); }

  engine::Ease mergeMoveEaseType = engine::Ease::InQuad;
  float mergeMoveDuration = 0.15f;

 private:
  engine::Action<> startMoveEvent;
};

// Tells when a collected almond starts its flight to the goal, and from where.
class AlmondAnimationComponent : public AnimationCompleteComponent {
 public:
  using StartTween = engine::Action<engine::Ref<engine::Node>>;

  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterStartTweenEvent(StartTween action) { startTweenEvent = std::move(action); }
  engine::Ref<engine::Node> GetTweenPositionObj() const { return tweenPositionObj; }

 private:
  engine::Ref<engine::Node> tweenPositionObj;
  StartTween startTweenEvent;
};

}  // namespace Match3
