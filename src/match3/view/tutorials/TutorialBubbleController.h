#pragma once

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
  void SetPosition(engine::Vec2 canvasPosition) { rect->SetAnchoredPosition(canvasPosition); }
  void EnableContinueIcon() { continueIcon->SetActive(true); }

  void ShowBubble() { FadeTo(1); }
  void HideBubble() { FadeTo(0); }
  void ScaleUpBubble();
  void ScaleDownBubble();
  void Clear();

 private:
  void FadeTo(float alpha);

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Label> infoText;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Node> continueIcon;
};

}  // namespace Match3
