/*
 * Declares a shared base that handles placement and rotation, and three pointers that add their
 * own animation. The base has no common call for showing or hiding, so the caller must know which
 * kind it holds. Clear is not virtual either: it has to be called through the concrete type.
 */
#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Match3 {

// Something on the tutorial's canvas that points at a place in the world.
class TutorialPointer : public engine::WithRect<engine::Component> {
 public:
  void Fields(engine::Archive& a) override;

  void SetPosition(engine::Vec3 worldPosition);
  // Turns about the z axis alone, and overwrites the other two angles with 0.
  void SetRotation(float degrees) { node->localEuler = {0, 0, degrees}; }

 protected:
  // Works out the position without moving anything, which lets the swap hand store its end while
  // it stays at its start.
  engine::Vec2 AnchoredPositionOver(engine::Vec3 worldPosition);

  engine::Ref<engine::Image> image;
};

// Bobs along its own direction.
class TutorialArrowController : public TutorialPointer {
 public:
  void ShowArrow();
  void HideArrow();
  void Clear();
};

// Shows a swap, over and over.
class TutorialSwapHandController : public TutorialPointer {
 public:
  void Fields(engine::Archive& a) override;

  void SetSwapToPosition(engine::Vec3 worldPosition) { targetPosition = AnchoredPositionOver(worldPosition); }
  void ShowSwapHand();
  void HideSwapHand();
  void Clear();

 private:
  engine::Ref<engine::Animator> animator;
  engine::Ease easeType = engine::Ease::Linear;
  float tweenTime = 0.5f;
  float waitTime = 0.25f;
  engine::Tween sequence;
  // In anchored coordinates, not world ones. It is worked out once, so it does not follow a camera
  // that moves afterwards.
  engine::Vec2 targetPosition{0};
};

class TutorialDoubleClickHandController : public TutorialPointer {
 public:
  void Fields(engine::Archive& a) override;

  void ShowDoubleClickHand();
  void HideDoubleClickHand() { SetVisible(false); }
  void Clear();

 private:
  void SetVisible(bool visible);

  engine::Ref<engine::Node> wave1;
  engine::Ref<engine::Node> wave2;
  engine::Ref<engine::Animator> animator;
};

}  // namespace Match3
