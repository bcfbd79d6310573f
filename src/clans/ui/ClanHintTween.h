#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class CanvasGroup;
}

namespace quimbrell {

// The club screens' hints: one springs out from its anchor along an axis while it grows and fades in, moves
// on to `settle`, and hides. `running` holds the animation that plays, so that a second call can tell.
struct ClanHintTween {
  engine::Axis axis = engine::Vertical;
  float rise = 110;
  float settle = 100;
  float settleSeconds = 1;
  bool restarts = false;  // a call while it shows starts it again; otherwise such a call does nothing

  void Play(const engine::Ref<engine::CanvasGroup>& hint);
  bool IsPlaying() const { return running.IsActive(); }

  engine::Tween running;
};

}  // namespace quimbrell
