/*
 * Maps between world, screen and viewport for an orthographic camera, and keeps the list of
 * enabled cameras. ViewSize sets the scale for both directions, so WorldToScreen and ScreenToWorld
 * agree only while both go through it. The node gives the position and rotation; nothing is
 * cached, so each call sees the current fields and screen.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"

namespace engine {
namespace {

// Not owned: a camera is listed from OnEnable to OnDisable.
std::vector<Camera*> enabledCameras;

}  // namespace

ENGINE_COMPONENT(Camera);

Ref<Camera> Camera::Main() {
  const auto found =
      std::find_if(enabledCameras.rbegin(), enabledCameras.rend(), std::mem_fn(&Camera::isMain));
  return found == enabledCameras.rend() ? nullptr : *found;
}

// The span looks into the list itself, so enabling a camera while walking it may leave it
// dangling.
std::span<Camera* const> Camera::All() { return enabledCameras; }

void Camera::Fields(Archive& a) {
  a("size", orthographicSize);
  a("minAspect", minAspect);
  a("layers", layers);
  a("depth", depth);
  a("background", background);
  a("main", isMain);
}

void Camera::OnEnable() {
  enabledCameras.push_back(this);
  Screen::ViewChanged().Fire();
}

void Camera::OnDisable() { std::erase(enabledCameras, this); }

Vec2 Camera::ViewSize() const {
  const float aspect = Screen::Aspect();
  // With size 5 and minAspect 1.5, a square screen shows 15 by 15 units, as wide as the 15 by 10
  // at aspect 1.5. The floor on the size keeps later divisions by the height finite.
  return Vec2(aspect, 1) * 2.f * std::max(orthographicSize, 1e-3f) * std::max(1.f, minAspect / aspect);
}

Mat4 Camera::WorldToScreenMatrix() const {
  const float pixelsPerUnit = Screen::Size().y / ViewSize().y;
  const Mat4 viewToScreen = glm::scale(glm::translate(Mat4(1), Vec3(Screen::Size() / 2.f, 0)),
                                       Vec3(pixelsPerUnit, pixelsPerUnit, 1));
  return viewToScreen * glm::translate(glm::mat4_cast(glm::conjugate(node->Rotation())), -node->Position());
}

Vec2 Camera::WorldToScreen(Vec3 world) const { return WorldToScreenMatrix() * Vec4(world, 1); }

Vec2 Camera::WorldToViewport(Vec3 world) const { return WorldToScreen(world) / Screen::Size(); }

Vec3 Camera::ScreenToWorld(Vec2 screen, float distance) const {
  return node->Position() + node->Rotation() * Vec3((screen / Screen::Size() - 0.5f) * ViewSize(), distance);
}

Ray Camera::ScreenToRay(Vec2 screen) const {
  // It starts well behind, since the camera also sees what is there.
  constexpr float behind = -1000;
  // Distances along the ray are therefore 1000 more than those from the camera.
  return {ScreenToWorld(screen, behind), node->Rotation() * Vec3(0, 0, 1)};
}

std::optional<int> Camera::RankOf(std::string_view sortingLayer) const {
  if (layers.empty()) return 0;
  const auto found = std::ranges::find(layers, sortingLayer.empty() ? "Default" : sortingLayer);
  return found == layers.end() ? std::nullopt : std::optional(int(found - layers.begin()));
}

}  // namespace engine
