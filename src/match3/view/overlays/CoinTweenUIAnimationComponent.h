/*
 * Holds the start action and the phase times of a coin's flight; the action has to be registered
 * before the clip reaches OnStartMove.
 */
#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"

namespace Match3 {

// The relay of a flying coin's clip.
class CoinTweenUIAnimationComponent : public AnimationCompleteComponent {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  // Holds one action, so registering again replaces the former.
  void RegisterStartMoveEvent(engine::Action<> action) { startMoveEvent = std::move(action); }

  float firstPhaseTime = 0.25f;
  float secondPhaseTime = 0.75f;

 private:
  engine::Action<> startMoveEvent;
};

}  // namespace Match3
