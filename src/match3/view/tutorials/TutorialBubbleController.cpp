/*
 * Shows a tutorial step's text in a bubble and finds a spot for it that hides nothing important.
 * Obstacles given as world rectangles are turned into the bubble's own anchored coordinates, and
 * then a grid of positions is searched for the free one nearest to the wanted place, in one shape
 * after another. The shape chosen is kept in shapeScale, which the pop-up animations multiply by,
 * so the text must be set and the bubble placed before it is animated.
 */
#include "match3/view/tutorials/TutorialBubbleController.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Ui.h"

namespace Match3 {
namespace {

constexpr engine::Vec3 shrunk(0.5f, 0.4f, 1);
constexpr engine::Vec3 swollen(1.02f, 1.05f, 1);

// Canvas units: the room kept round the bubble, and the steps in which places are tried.
constexpr float clearance = 14;
constexpr float step = 10;
// The narrower shapes, as parts of its own width, and the smaller ones, which keep the last width. The
// narrowest takes the moves' sentence on two lines broken at its comma.
constexpr float narrowings[] = {0.79f, 0.68f};
constexpr float shrinkings[] = {0.85f, 0.75f};

// The comparisons are strict, so rectangles that only touch do not overlap: spans 0 to 1 and 1 to
// 2 are clear of each other.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

namespace tween = engine::tween;

ENGINE_COMPONENT(TutorialBubbleController);

void TutorialBubbleController::Fields(engine::Archive& a) {
  a("canvasGroup", canvasGroup);
  a("infoText", infoText);
  a("button", button);
  a("continueIcon", continueIcon);
}

// Drops the previous step's handler first, so one tap cannot run two of them. Clear turns the
// touches off again.
void TutorialBubbleController::RegisterClick(engine::Owner owner, engine::Action<> action) {
  button->onClick.Clear();
  button->onClick.Subscribe(owner, std::move(action));
  canvasGroup->blocksTouches = true;
}

void TutorialBubbleController::SetText(std::string text) { infoText->SetText(std::move(text)); }

void TutorialBubbleController::SetPosition(engine::Vec2 canvasPosition) {
  SetShape(1, 1);
  rect->SetAnchoredPosition(canvasPosition);
}

void TutorialBubbleController::SetShape(float widthPart, float scale) {
  // The width is read once, before the first SetSize changes it; zero means not read yet. Later
  // shapes are parts of this width, so they do not shrink cumulatively.
  if (ownWidth == 0) ownWidth = rect->Size().x;
  rect->SetSize(engine::Horizontal, ownWidth * widthPart);
  shapeScale = scale;
  // A scale animation still running would overwrite the scale set below.
  tween::Kill(node);
  node->localScale = engine::Vec3(scale, scale, 1);
}

bool TutorialBubbleController::PlaceClearOf(engine::Vec2 preferred, std::span<const engine::Rect> seen,
                                            std::span<const engine::Rect> onCanvas, bool mayNarrow) {
  SetPosition(preferred);
  std::vector<engine::Rect> clear;
  clear.reserve(seen.size() + onCanvas.size());
  for (const engine::Rect& world : seen) clear.push_back(ToAnchored(world, true));
  for (const engine::Rect& world : onCanvas) clear.push_back(ToAnchored(world, false));

  // Tried in order, and the first shape with any free place wins, even if a narrower one would fit
  // closer to the wanted spot. A bubble 400 wide is tried at 400, 316 and 272, then at 272 scaled
  // to look about 231 and 204 wide.
  std::vector<std::pair<float, float>> shapes{{1, 1}};
  if (mayNarrow) {
    for (const float part : narrowings) shapes.emplace_back(part, 1);
    for (const float scale : shrinkings) shapes.emplace_back(narrowings[std::size(narrowings) - 1], scale);
  }
  for (const auto [widthPart, scale] : shapes) {
    // Must precede FindPlace, which reads the size and scale set here.
    SetShape(widthPart, scale);
    if (const auto place = FindPlace(preferred, clear)) {
      rect->SetAnchoredPosition(*place);
      return true;
    }
  }
  SetPosition(preferred);
  return false;
}

engine::Rect TutorialBubbleController::ToAnchored(const engine::Rect& world, bool isSeenByCamera) const {
  const engine::Canvas& canvas = *engine::Canvas::Of(*node);
  // The gap between the two ways of stating the bubble's position; adding it turns any point local
  // to the parent into an anchored one.
  const engine::Vec2 offset = rect->AnchoredPosition() - engine::Vec2(node->localPosition);
  const auto anchored = [&](engine::Vec2 corner) {
    engine::Vec3 point(corner, 0);
    if (isSeenByCamera) point = canvas.FromCamera(*engine::Camera::Main(), point);
    return engine::Vec2(node->Parent()->ToLocal(point)) + offset;
  };
  const engine::Vec2 a = anchored(world.min);
  const engine::Vec2 b = anchored(world.max);
  return {glm::min(a, b), glm::max(a, b)};
}

// The bubble's pivot is its middle, and its anchor the middle of the canvas.
std::optional<engine::Vec2> TutorialBubbleController::FindPlace(
    engine::Vec2 preferred, std::span<const engine::Rect> keepClear) const {
  // Half the drawn size plus the clearance. At 200 by 100 and scale 0.85 this gives 99 by 56.5.
  // The bounds below use it too, so the same room is kept at the screen's edges.
  const engine::Vec2 half = rect->Size() * (shapeScale * 0.5f) + clearance;
  const engine::Vec2 screen = node->Parent()->Get<engine::RectTransform>()->Size() * 0.5f;
  const engine::Vec2 least = -screen + half;
  const engine::Vec2 most = screen - half;
  if (least.x > most.x || least.y > most.y) return std::nullopt;

  std::optional<engine::Vec2> best;
  float bestDistance = 0;
  const auto tryPlace = [&](engine::Vec2 place) {
    const float distance = glm::dot(place - preferred, place - preferred);
    if (best && distance >= bestDistance) return;
    const engine::Rect covered{place - half, place + half};
    if (std::ranges::any_of(keepClear, [&](const engine::Rect& r) { return Overlaps(covered, r); })) return;
    best = place;
    bestDistance = distance;
  };
  // The nearest on-screen point to the wanted one. If it is free, no grid point can beat it, and
  // each is turned down by the distance test before the costlier overlap test.
  tryPlace(glm::clamp(preferred, least, most));
  for (float y = least.y; y <= most.y; y += step) {
    for (float x = least.x; x <= most.x; x += step) tryPlace({x, y});
  }
  return best;
}

void TutorialBubbleController::FadeTo(float alpha) {
  tween::Kill(canvasGroup);
  tween::Fade(canvasGroup, alpha, 0.25f);
}

void TutorialBubbleController::ScaleUpBubble() {
  // Starts small, overshoots, dips slightly and settles on the placed shape after 0.45 seconds.
  // With a scale of 0.75 it begins at 0.375 by 0.3 and ends at 0.75.
  node->localScale = shrunk * Shape();
  engine::Sequence(node)
      .Append(tween::Scale(node, swollen * Shape(), 0.25f))
      .Append(tween::Scale(node, engine::Vec3(0.99f, 0.98f, 1) * Shape(), 0.1f))
      .Append(tween::Scale(node, Shape(), 0.1f));
}

void TutorialBubbleController::ScaleDownBubble() {
  tween::Kill(node);
  engine::Sequence(node)
      .Append(tween::Scale(node, swollen * Shape(), 0.1f))
      .Append(tween::Scale(node, shrunk * Shape(), 0.15f));
}

void TutorialBubbleController::Clear() {
  continueIcon->SetActive(false);
  button->onClick.Clear();
  canvasGroup->blocksTouches = false;
  HideBubble();
  // A step that shrank it must not leave it so for the next.
  SetShape(1, 1);
}

}  // namespace Match3
