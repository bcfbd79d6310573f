#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// Takes the "OnHudReady" event of the HUD's clips, on nodes that have no use for it.
class OnHudReadyAnimationEventListener : public engine::Component {
 public:
  void Events(engine::AnimationEvent& e) override;
};

}  // namespace quimbrell
