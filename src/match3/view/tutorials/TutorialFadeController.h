#pragma once

#include "economy/ExchangeData.h"
#include "engine/scene/Component.h"
#include "match3/model/board/SquarePosition.h"

namespace engine {
class Image;
class SpriteRenderer;
class Template;
struct Sprite;
}  // namespace engine

namespace Match3 {

// Darkens everything but what a step is about: chosen squares, the goals or moves, a hammer's button.
class TutorialFadeController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void ShowFade(bool moveMask, bool targetMask);
  void HideFade();
  void MaskBoard(
      const std::vector<SquarePosition>& squares);  // one hole a square, however often it is listed
  void AddMaskItem(std::shared_ptr<engine::Sprite> sprite, engine::Vec3 worldPosition);
  // Lifts that hammer's button over the fade until Clear, and gives the rectangle it covers in the world.
  engine::Rect MaskHammer(quimbrell::BoosterType hammer);
  void Clear();
  // In the world: what ShowFade with these flags leaves lit of the left panel, and the lifted button.
  std::vector<engine::Rect> LitHud(bool moveMask, bool targetMask) const;
  // In the world: the left panel's column, where the goals and the moves stand, from top to bottom.
  engine::Rect LeftPanel() const;

  engine::Ref<engine::Node> movesAreaRef;

 private:
  void ShowPiece(engine::Ref<engine::Image> piece) const;
  void FitAboveGoals();
  void HidePiece(engine::Ref<engine::Image> piece) const;

  engine::Ref<engine::SpriteRenderer> tutorialFade;
  engine::Ref<engine::Node> tutorialCanvas;  // holds the lifted button
  std::shared_ptr<engine::Template> maskItemTemplate;
  std::shared_ptr<engine::Sprite> boardSquareMask;
  engine::Ref<engine::Image> leftPanelTargetBottom;
  engine::Ref<engine::Image> leftPanelFullFade;
  engine::Ref<engine::Image> leftPanelMovesFade;       // leaves the moves clear
  engine::Ref<engine::Image> leftPanelTargetsFade;     // leaves the goals clear
  engine::Ref<engine::Image> leftPanelAboveGoalsFade;  // from the top down to the goals and their ribbon
  std::optional<float> goalsTop;                       // in the world, while that piece shows
  float alpha = 0.5f;
  float time = 0.15f;

  std::vector<engine::Ref<engine::Node>> maskItems;
  engine::Ref<engine::Node> liftedButton;
  engine::Ref<engine::Node> liftedFrom;
};

}  // namespace Match3
