#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"

namespace engine {
class SpriteRenderer;
}

namespace Match3 {

// The light on a square that shines or is part of a hint. It takes its sprite from the board's look.
class SquareHighlightAnimationComponent : public AnimationCompleteComponent {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;

 private:
  void OnEnable() override;
};

}  // namespace Match3
