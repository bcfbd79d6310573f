/*
 * Routes clip events to registered callbacks: the wave event passes on the stored wave, any name
 * found in phases notifies its slot, and ClearEvents empties both.
 */
#include "match3/view/powerups/WaveAnimationComponent.h"

namespace Match3 {

void WaveAnimationComponent::Events(engine::AnimationEvent& e) {
  AnimationCompleteComponent::Events(e);
  e(waveEventName, [this] { Notify(startWaveEvent, wave); });
  if (const auto phase = phases.find(e.name); phase != phases.end()) Notify(phase->second);
}

void WaveAnimationComponent::ClearEvents() {
  AnimationCompleteComponent::ClearEvents();
  startWaveEvent = nullptr;
  phases.clear();
}

}  // namespace Match3
