#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"
#include "match3/view/pieces/ContainerShakeAwayParameters.h"

namespace Match3 {

// The relay of an effect that sends a shock wave over the board.
class WaveAnimationComponent : public AnimationCompleteComponent {
 public:
  void Fields(engine::Archive& a) override { wave.Fields(a); }
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterStartWaveEvent(WaveAction action) { startWaveEvent = std::move(action); }
  ContainerShakeAwayParameters GetContainerShakeAwayParameters() const { return wave; }

 private:
  ContainerShakeAwayParameters wave;
  WaveAction startWaveEvent;
};

}  // namespace Match3
