#pragma once

#include "engine/render/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

// An orthographic view along its node's z axis, over the whole screen. It also sees what is behind it.
class Camera : public Component {
 public:
  // The camera with `main` set that was enabled last. Touches on colliders go through it.
  static Ref<Camera> Main();
  // The enabled cameras, in the order they were enabled.
  static std::span<Camera* const> All();

  void Fields(Archive& a) override;

  // The width and height in view, in world units.
  Vec2 ViewSize() const;
  Mat4 WorldToScreenMatrix() const;
  Vec2 WorldToScreen(Vec3 world) const;
  // From (0, 0) to (1, 1) across the screen.
  Vec2 WorldToViewport(Vec3 world) const;
  // `distance` is along the view, from the camera.
  Vec3 ScreenToWorld(Vec2 screen, float distance = 0) const;
  Ray ScreenToRay(Vec2 screen) const;

  // A sorting layer's place in the drawing order; none if this camera does not show it.
  std::optional<int> RankOf(std::string_view sortingLayer) const;

  float orthographicSize = 5;  // half the height in view; "size" in content
  float minAspect = 0;         // on a narrower screen the view grows, to keep the width it has at this one
  // The sorting layers that it shows, back to front; with none it shows all as one. What names no
  // layer is on "Default".
  std::vector<std::string> layers;
  int depth = 0;  // cameras draw in this order, and the first fills the screen with its background
  Color background{0, 0, 0, 1};
  bool isMain = true;  // "main" in content

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
