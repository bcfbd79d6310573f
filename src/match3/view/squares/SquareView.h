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
  // Binds the debug menu's tap, and for those who may cheat the overlay, which is made only once it is first
  // turned on: a level has dozens of squares, and the overlay is most of what each one's copy would build.
  void BindDebug(SquareModel* square, bool canCheat, bool isOverlayOn);
  void EnableDebugView(bool enable);

  engine::Ref<engine::BoxCollider> boxCollider;  // enabled only while a hammer is armed

 private:
  void OnPointerDown(const engine::PointerEvent& event) override;

  engine::Ref<SquareDebugView> debugView;  // none until it is turned on
  std::shared_ptr<engine::Template> debugViewTemplate;
  EffectTemplate highlightTemplate;
  const SquareModel* model = nullptr;
  bool isDebuggable = false;  // by those who may cheat
  engine::Tween highlightSequence;
  engine::Ref<engine::Node> highlightObj;
};

}  // namespace Match3
