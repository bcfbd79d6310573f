/*
 * Lays an image over the board with a rectangular hole on the active area. InitMasks works the
 * hole out from the area's end squares, as fractions of the image, and sets it at once or tweens
 * to it. After a change of view, FollowView converts those fractions to the image's new rect.
 * `window` means nothing without the rect in `measuredOn`, so the two must change together.
 * BoardAreaMask is a separate panel that lines its own image up with the background.
 */
#include "match3/view/board/BoardAreaMaskController.h"

#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/view/common/BackgroundFitter.h"

namespace Match3 {
namespace {

// From a square's centre to the window's edge. The wide margin shows the board's frame.
constexpr float WideReach = 0.5f + 0.4f;
constexpr float NarrowReach = 0.5f + 0.1f;

}  // namespace

ENGINE_COMPONENT(BoardAreaMaskController);
ENGINE_COMPONENT(BoardAreaMask);

void BoardAreaMaskController::Fields(engine::Archive& a) {
  a("backgroundFitter", backgroundFitter);
  a("maskImage", maskImage);
  a("tweenTime", tweenTime);
}

void BoardAreaMaskController::OnStart() {
  engine::Screen::ViewChanged().Subscribe(this, &BoardAreaMaskController::FollowView);
}

// The image grows and shrinks with the screen. The window's closed edges stay where they are in the world.
void BoardAreaMaskController::FollowView() {
  if (!maskImage->cutOut) return;
  backgroundFitter->FitBackgroundImage();
  const engine::Rect image = maskImage->rect->WorldRect();
  const engine::Rect before = std::exchange(measuredOn, image);
  for (engine::Vec2* corner : {&window.min, &window.max}) {
    // Back to the world by the old rect, then to fractions of the new one. If the image grows from
    // -5..5 to -10..10, an edge at 0.7 is at 2 in the world and becomes 0.6.
    const engine::Vec2 moved = (before.min + *corner * before.Size() - image.min) / image.Size();
    for (const engine::Axis axis : {engine::Horizontal, engine::Vertical}) {
      // Exactly 0 or 1 marks a side open to the image's edge. Converted, a 1 would become 0.75 in
      // the same example and close that side.
      if ((*corner)[axis] != 0 && (*corner)[axis] != 1) (*corner)[axis] = moved[axis];
    }
  }
  maskImage->cutOut = window;
}

void BoardAreaMaskController::InitMasks(bool animate, bool generatorCheck) {
  if (!BoardManager::Instance->IsMultipleBoard()) return DisableMask();
  EnableMask();
  // The order matters: fitting changes the image, the rect is measured from the fitted image, and
  // WindowOfActiveArea divides by that rect.
  backgroundFitter->FitBackgroundImage();
  measuredOn = maskImage->rect->WorldRect();

  const engine::Rect from = std::exchange(window, WindowOfActiveArea(generatorCheck));
  // A tween left from an earlier call would go on writing its own cut-out over the one set below.
  engine::tween::Kill(this);
  maskImage->cutOut = animate ? from : window;
  if (!animate) return;
  // The start is captured by value, but the end is read from the member at each step, so the tween
  // ends on the window as FollowView may have converted it meanwhile.
  engine::tween::Value(this, 0, 1, tweenTime, [this, from](float t) {
    maskImage->cutOut = {engine::Lerp(from.min, window.min, t), engine::Lerp(from.max, window.max, t)};
  }).SetEase(engine::Ease::Linear);
}

engine::Rect BoardAreaMaskController::WindowOfActiveArea(bool generatorCheck) const {
  const LevelModel& level = *BoardManager::Instance->currentLevel;
  const BoardAreaModel& area = BoardManager::Instance->ActiveArea();

  // One edge of the window, as a fraction; `side` is -1 for the lower edge of the axis and 1 for the upper.
  const auto edge = [&](engine::Axis axis, float side, bool isBoardEdge) {
    // Gives 0 for the lower side and 1 for the upper, the image's own edges.
    if (generatorCheck && isBoardEdge) return std::max(side, 0.f);
    const float centre = WorldPositionOf(side < 0 ? area.startPosition : area.endPosition)[axis];
    // The narrow reach is left for a side inside the board whose area is not separated.
    const float reach = area.isSeparated || isBoardEdge ? WideReach : NarrowReach;
    // With a lower square centred at -3, a reach of 0.9 and an image from -10 to 10, the edge is
    // (-3.9 + 10) / 20 = 0.305.
    return (centre + side * reach - measuredOn.min[axis]) / measuredOn.Size()[axis];
  };
  // The start position supplies the left and lower edges, the end position the right and upper
  // ones. In a level 9 wide, an end column of 8 is at the board's edge.
  return {{edge(engine::Horizontal, -1, area.startPosition.col < 1),
           edge(engine::Vertical, -1, area.startPosition.row < 1)},
          {edge(engine::Horizontal, 1, area.endPosition.col >= level.width - 1),
           edge(engine::Vertical, 1, area.endPosition.row >= level.height - 1)}};
}

void BoardAreaMaskController::EnableMask() { maskImage->node->SetActive(true); }

void BoardAreaMaskController::DisableMask() { maskImage->node->SetActive(false); }

engine::Vec2 BoardAreaMaskController::WorldToCanvasPosition(const engine::RectTransform& canvas,
                                                            const engine::Camera& camera,
                                                            engine::Vec3 position) {
  // The viewport position is a fraction of the view: (0.5, 0.25) on a canvas of 1000 by 2000 gives
  // (500, 500).
  return camera.WorldToViewport(position) * canvas.Size();
}

void BoardAreaMask::Fields(engine::Archive& a) {
  a("rectTransform", rectTransform);
  a("imageRectTransform", imageRectTransform);
  a("originalBackgroundImage", originalBackgroundImage);
  a("backgroundFitter", backgroundFitter);
}

void BoardAreaMask::InitBg() { backgroundFitter->FitBackgroundImage(); }

void BoardAreaMask::Refresh(engine::Axis axis, float size) {
  rectTransform->SetSize(axis, size);
  // Copied after the resize, so that the image ends in line with the background whatever the new
  // size did to its place.
  imageRectTransform->node->SetPosition(originalBackgroundImage->node->Position());
  imageRectTransform->node->localScale = originalBackgroundImage->node->localScale;
}

}  // namespace Match3
