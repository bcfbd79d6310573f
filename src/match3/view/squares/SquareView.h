#pragma once

#include "engine/animation/Tween.h"
#include "engine/input/PointerHandlers.h"
#include "match3/view/common/Effects.h"

namespace engine {
class BoxCollider;
}

namespace Match3 {

class SquareDebugView;

struct SquareModel;

// A playable square: it shines when something acts on it, and takes the tap of an armed hammer.
class SquareView : public engine::Component, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;

  void SetSquare(const SquareModel* square) { model = square; }
  void AnimateShine();
  void Clear();
  // Binds the debug menu's tap, and the overlay for those who may cheat; the others lose the overlay.
  void BindDebug(SquareModel* square, bool canCheat, bool isOverlayOn);
  void EnableDebugView(bool enable);

  engine::Ref<engine::BoxCollider> boxCollider;  // enabled only while a hammer is armed

 private:
  void OnPointerDown(const engine::PointerEvent& event) override;

  engine::Ref<SquareDebugView> debugView;  // gone for those who may not cheat
  EffectTemplate highlightTemplate;
  const SquareModel* model = nullptr;
  engine::Tween highlightSequence;
  engine::Ref<engine::Node> highlightObj;
};

}  // namespace Match3
