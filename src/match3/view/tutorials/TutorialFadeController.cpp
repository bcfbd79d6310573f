/*
 * Darkens the screen around what a tutorial step wants seen. The board is dimmed by one sprite
 * with a mask for each lit square, the left panel by image pieces chosen to leave the moves or the
 * goals open, and a hammer's button stands out by being moved to the tutorial canvas. LitHud
 * reports the open areas from that same state, so it is accurate only after ShowFade and
 * MaskHammer have run. Masks and the lifted button last until Clear, while HideFade only fades the
 * darkness.
 */
#include "match3/view/tutorials/TutorialFadeController.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "match3/model/board/BoardManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "session/boosters/Match3BoosterItem.h"

namespace Match3 {

using engine::Node;
using engine::Ref;
namespace tween = engine::tween;

ENGINE_COMPONENT(TutorialFadeController);

void TutorialFadeController::Fields(engine::Archive& a) {
  a("tutorialFade", tutorialFade);
  a("tutorialCanvas", tutorialCanvas);
  a("movesAreaRef", movesAreaRef);
  a("maskItemTemplate", maskItemTemplate);
  a("boardSquareMask", boardSquareMask);
  a("leftPanelTargetBottom", leftPanelTargetBottom);
  a("leftPanelFullFade", leftPanelFullFade);
  a("leftPanelMovesFade", leftPanelMovesFade);
  a("leftPanelTargetsFade", leftPanelTargetsFade);
  a("leftPanelAboveGoalsFade", leftPanelAboveGoalsFade);
  a("alpha", alpha);
  a("time", time);
}

void TutorialFadeController::ShowFade(bool moveMask, bool targetMask) {
  tween::Kill(tutorialFade);
  tween::Fade(tutorialFade, alpha, time);
  ShowPiece(leftPanelTargetBottom);
  // One of the three pieces is chosen, and the moves win if both flags are set; LitHud follows the
  // same order.
  ShowPiece(moveMask ? leftPanelMovesFade : targetMask ? leftPanelTargetsFade : leftPanelFullFade);
  if (targetMask && !moveMask) FitAboveGoals();
}

// The goals panel grows upwards with the number of goals, and its ribbon stands out above it: the piece over
// the column ends a little above both.
void TutorialFadeController::FitAboveGoals() {
  const engine::Ref<engine::Node> goals = engine::Scenes::FindNode("BoardHud/LeftPanel/GoalsPanel");
  if (!goals) return;
  // The panel's height depends on its goals, so the layout must be settled before it is measured.
  engine::RectTransform::LayoutNow();
  float top = goals->Get<engine::RectTransform>()->WorldRect().max.y;
  if (const engine::Ref<engine::Node> ribbon = goals->Find("levelNameView"))
    top = std::max(top, ribbon->Get<engine::RectTransform>()->WorldRect().max.y);
  const engine::Ref<engine::RectTransform> column =
      leftPanelAboveGoalsFade->node->Parent()->Get<engine::RectTransform>();
  const engine::Rect world = column->WorldRect();
  // Guards the division below and the one by its result.
  if (world.Size().y <= 0 || column->Size().y <= 0) return;
  constexpr float margin = 12;  // canvas units
  const float unitsPerWorld = column->Size().y / world.Size().y;
  // A column 600 units high that spans 6 in the world has 100 units to one. Goals ending 2 below
  // its top leave 200 units, less the margin 188, and goalsTop lies 1.88 below the column's top.
  const float height = (world.max.y - top) * unitsPerWorld - margin;
  // With no room above the goals the piece stays hidden and goalsTop unset, so LitHud counts the
  // panel as lit up to its top.
  if (height <= 0) return;
  leftPanelAboveGoalsFade->rect->SetSize(engine::Vertical, height);
  goalsTop = world.max.y - height / unitsPerWorld;
  ShowPiece(leftPanelAboveGoalsFade);
}

void TutorialFadeController::HideFade() {
  tween::Kill(tutorialFade);
  tween::Fade(tutorialFade, 0, time);
  for (const auto& piece : {leftPanelTargetBottom, leftPanelFullFade, leftPanelMovesFade,
                            leftPanelTargetsFade, leftPanelAboveGoalsFade})
    HidePiece(piece);
  goalsTop.reset();
}

void TutorialFadeController::ShowPiece(Ref<engine::Image> piece) const {
  // Stops a fade-out still under way, which would work against this one.
  tween::Kill(piece);
  piece->node->SetActive(true);
  tween::Fade(piece, alpha, time);
}

// The image is switched off only once its fade has ended; one that is already inactive is left
// alone.
void TutorialFadeController::HidePiece(Ref<engine::Image> piece) const {
  tween::Kill(piece);
  if (piece->node->IsActiveSelf())
    tween::Fade(piece, 0, time).OnComplete(piece, [piece] { piece->node->SetActive(false); });
}

void TutorialFadeController::MaskBoard(const std::vector<SquarePosition>& squares) {
  std::unordered_set<SquarePosition> masked;
  for (const SquarePosition square : squares) {
    if (masked.insert(square).second) AddMaskItem(boardSquareMask, WorldPositionOf(square));
  }
}

void TutorialFadeController::AddMaskItem(std::shared_ptr<engine::Sprite> sprite, engine::Vec3 worldPosition) {
  const auto mask = engine::Instantiate<engine::SpriteMask>(maskItemTemplate);
  mask->sprite = std::move(sprite);
  // Placed in the world first and then attached with its pose kept, so this node's own transform
  // does not shift the hole.
  mask->node->SetPosition(worldPosition);
  mask->node->SetParent(node, Node::KeepWorldPose);
  maskItems.emplace_back(mask->node);
}

engine::Rect TutorialFadeController::MaskHammer(BoosterType hammer) {
  liftedButton = BoosterManager::Instance->HammerButton(hammer)->node;
  // Remembered so that Clear can put the button back. There is room for one button only, so clear
  // before lifting another.
  liftedFrom = liftedButton->Parent();
  liftedButton->SetParent(tutorialCanvas, Node::KeepWorldPose);
  liftedButton->SetAsFirstSibling();
  return liftedButton->Get<engine::RectTransform>()->WorldRect();
}

std::vector<engine::Rect> TutorialFadeController::LitHud(bool moveMask, bool targetMask) const {
  std::vector<engine::Rect> lit;
  if (moveMask || targetMask) {
    engine::Rect panel = leftPanelFullFade->node->Parent()->Get<engine::RectTransform>()->WorldRect();
    if (moveMask) {
      // The lit part is what the shown piece leaves over. In a column from 0 to 10, a moves piece
      // over 4 to 10 leaves 0 to 4; a goals piece over 0 to 4 with goalsTop at 8 leaves 4 to 8.
      panel.max.y = leftPanelMovesFade->rect->WorldRect().min.y;
    } else {
      panel.min.y = leftPanelTargetsFade->rect->WorldRect().max.y;
      if (goalsTop) panel.max.y = *goalsTop;
    }
    lit.push_back(panel);
  }
  if (liftedButton) lit.push_back(liftedButton->Get<engine::RectTransform>()->WorldRect());
  return lit;
}

engine::Rect TutorialFadeController::LeftPanel() const {
  return leftPanelFullFade->node->Parent()->Get<engine::RectTransform>()->WorldRect();
}

void TutorialFadeController::Clear() {
  // Arming the hammer moves its button too, and then the booster manager takes it back.
  if (liftedButton && liftedButton->Parent() == tutorialCanvas)
    liftedButton->SetParent(liftedFrom, Node::KeepWorldPose);
  liftedButton = nullptr;
  // The list is emptied before the first mask is destroyed, so it never holds a destroyed one.
  for (const Ref<Node>& mask : std::exchange(maskItems, {})) mask->Destroy();
  HideFade();
}

}  // namespace Match3
