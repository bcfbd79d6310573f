/*
 * Fits the outermost canvas to the screen, opens a draw group for a canvas, and converts between
 * screen and world. Of finds the outermost canvas, whose mode, camera, distance and reference size
 * also answer for the canvases inside it. Fit runs on enabling, when the view changes, and in the
 * layout phase for a camera's canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/Loop.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace engine {

ENGINE_COMPONENT(Canvas);

// Asks the parent first, so the highest canvas wins. A node's own canvas counts only when no
// ancestor has one, and the result is null when there is none at all.
Ref<Canvas> Canvas::Of(const Node& node) {
  const Ref<Node> parent = node.Parent();
  const Ref<Canvas> outer = parent ? Of(*parent) : nullptr;
  return outer ? outer : node.Get<Canvas>();
}

void Canvas::Fields(Archive& a) {
  a("mode", mode);
  a("camera", camera);
  a("distance", distance);
  a("referenceSize", referenceSize);
  a("takesTouches", takesTouches);
  sorting.Fields(a);
}

void Canvas::OnEnable() {
  Screen::ViewChanged().Subscribe(this, &Canvas::Fit);
  if (mode == Mode::Camera) Loop::On(Phase::Layout).Subscribe(this, &Canvas::Fit);
  Fit();
}

void Canvas::OnDisable() {
  Screen::ViewChanged().Unsubscribe(this);
  Loop::On(Phase::Layout).Unsubscribe(this);
}

void Canvas::OnParentChanged(bool keptWorldPose) {
  if (!ownPose || IsOutermost()) return Fit();
  // The pose goes back only after the screen's size is dropped and the rectangle resolved.
  // Clearing ownPose lets Fit save a fresh pose if the canvas becomes outermost again.
  rect->screenSize.reset();
  rect->Resolve();
  rect->SetAnchoredPosition(ownPose->anchoredPosition);
  node->localScale = ownPose->scale;
  ownPose.reset();
}

// A camera's canvas fits itself every frame. Being the outermost, it is its own root: it answers from its own
// fields what ScaleFactor, ViewCamera and ScreenToWorld would look up by climbing to the root.
void Canvas::Fit() {
  if (mode == Mode::World || !IsOutermost()) return;
  const Vec2 ratio = Screen::Size() / referenceSize;
  // The smaller ratio keeps both sides in view: a 2400x1080 screen with a 1920x1080 reference
  // gives 1.25 and 1, so the factor is 1 and the canvas is 2400x1080 units.
  const float factor = std::min(ratio.x, ratio.y);
  // Saved once, because a later fit would save the pose that an earlier one had set.
  if (!ownPose) ownPose = {rect->pos, node->localScale};
  const Vec2 size = Screen::Size() / factor;
  if (std::exchange(rect->screenSize, size) != size) rect->Resolve();

  const Ref<Camera> view = mode == Mode::Overlay ? nullptr : camera ? camera : Camera::Main();
  const float unit = view ? factor * view->ViewSize().y / Screen::Size().y : factor;
  // Dividing by the parent's world scale cancels it.
  node->localScale = Vec3(unit) / (node->Parent() ? node->Parent()->WorldScale() : Vec3(1));
  // Turned back into angles only when it has changed, which costs more than comparing.
  if (const Quat rotation = view ? view->node->Rotation() : Quat(1, 0, 0, 0); node->Rotation() != rotation)
    node->SetRotation(rotation);
  const Vec2 pivot = Screen::Size() * rect->Pivot();
  node->SetPosition(view ? view->ScreenToWorld(pivot, distance) : Vec3(pivot, 0));
}

void Canvas::Style(Brush& brush, DrawList& list) {
  if (brush.space == Brush::Space::World) {
    brush.camera = ViewCamera().Get();
    brush.space = brush.camera ? Brush::Space::CameraCanvas : Brush::Space::Overlay;
    shownSorting = sorting;
  } else {
    // An inner canvas borrows only the layer and keeps its own order.
    shownSorting = {sorting.layer.empty() ? Of(*node)->sorting.layer : sorting.layer, sorting.order};
  }
  brush.group = -1;
  brush.clip.reset();
  // An inner canvas cannot turn touches back on that an outer one has refused.
  brush.touchable &= takesTouches;
  list.OpenGroup(brush, &shownSorting);
}

float Canvas::ScaleFactor() const {
  const Vec2 ratio = Screen::Size() / Of(*node)->referenceSize;
  return std::min(ratio.x, ratio.y);
}

Ref<Camera> Canvas::ViewCamera() const {
  const Ref<Canvas> root = Of(*node);
  if (root->mode == Mode::Overlay) return nullptr;
  return root->camera ? root->camera : Camera::Main();
}

Mat4 Canvas::WorldToScreenMatrix() const {
  const Ref<Camera> view = ViewCamera();
  return view ? view->WorldToScreenMatrix() : Mat4(1);
}

Vec2 Canvas::WorldToScreen(Vec3 world) const { return WorldToScreenMatrix() * Vec4(world, 1); }

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
  const Ref<Camera> view = ViewCamera();
  return view ? view->ScreenToWorld(screen, Of(*node)->distance) : Vec3(screen, 0);
}

Vec3 Canvas::FromCamera(const Camera& other, Vec3 world) const {
  // Goes by way of the screen pixel that the other camera shows the point at.
  return ScreenToWorld(other.WorldToScreen(world));
}

}  // namespace engine
