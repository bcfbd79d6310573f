#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"
#include "match3/view/pieces/ContainerShakeAwayParameters.h"

namespace Match3 {

// The relay of an effect that sends a shock wave over the board and then acts in phases.
class WaveAnimationComponent : public AnimationCompleteComponent {
 public:
  explicit WaveAnimationComponent(std::string_view waveEventName = "OnStartWave")
      : waveEventName(waveEventName) {}

  void Fields(engine::Archive& a) override { wave.Fields(a); }
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterStartWaveEvent(WaveAction action) { startWaveEvent = std::move(action); }
  ContainerShakeAwayParameters GetContainerShakeAwayParameters() const { return wave; }

 protected:
  using Action = engine::Action<>;

  // Fills the slot of the clip event of that name, which must be a literal.
  void Register(std::string_view eventName, Action action) { phases[eventName] = std::move(action); }

 private:
  std::string_view waveEventName;
  ContainerShakeAwayParameters wave;
  WaveAction startWaveEvent;
  std::map<std::string_view, Action> phases;
};

}  // namespace Match3
