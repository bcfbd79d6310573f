#pragma once

#include <span>

#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
}  // namespace engine

namespace Match3 {

// The text of a tutorial step. It takes taps only while a step waits for one.
class TutorialBubbleController : public engine::WithRect<engine::Component> {
 public:
  void Fields(engine::Archive& a) override;

  void RegisterClick(engine::Owner owner, engine::Action<> action);
  void SetText(std::string text);
  void SetPosition(engine::Vec2 canvasPosition);
  // Moves the bubble, with its text already set, to the place nearest to `preferred` where it stays on the
  // screen and covers none of the rectangles: those of `seen` in the world that the main camera shows, those
  // of `onCanvas` in this canvas's world. With `mayNarrow` it may also take a narrower shape to get there.
  // Without such a place it stays at `preferred`, in its own shape, and answers false.
  bool PlaceClearOf(engine::Vec2 preferred, std::span<const engine::Rect> seen,
                    std::span<const engine::Rect> onCanvas, bool mayNarrow);
  void EnableContinueIcon() { continueIcon->SetActive(true); }

  void ShowBubble() { FadeTo(1); }
  void HideBubble() { FadeTo(0); }
  void ScaleUpBubble();
  void ScaleDownBubble();
  void Clear();

 private:
  void FadeTo(float alpha);
  void SetShape(float widthPart, float scale);
  engine::Vec3 Shape() const { return {shapeScale, shapeScale, 1}; }
  engine::Rect ToAnchored(const engine::Rect& world, bool isSeenByCamera) const;
  std::optional<engine::Vec2> FindPlace(engine::Vec2 preferred,
                                        std::span<const engine::Rect> keepClear) const;

  float ownWidth = 0;  // that of the template
  float shapeScale = 1;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Label> infoText;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Node> continueIcon;
};

}  // namespace Match3
