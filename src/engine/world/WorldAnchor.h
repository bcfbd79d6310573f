#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Camera;

// Keeps a piece of UI over a point of the world as the camera moves and zooms: a balloon over a table, an
// arrow over an item. It follows `target` (plus `offset`, in world units), or the fixed `point` when there
// is no target. Once the target has gone it stays where it was.
class WorldAnchor : public Component {
 public:
  void Fields(Archive& a) override;

  // Moves the node there now, as it will be each frame after the animation.
  void Follow();
  // The screen position of the anchored point, in pixels from the bottom left.
  std::optional<Vec2> ScreenPoint() const;
  // Whether the point was within the screen, widened by `margin` of its size, when it last followed.
  bool IsOnScreen() const { return isOnScreen; }

  Ref<Node> target;
  Vec3 offset{0};
  Vec3 point{0};
  Ref<Camera> camera;  // by default, the main one
  float margin = 0.1f;

 private:
  void OnEnable() override;
  void OnLateUpdate() override { Follow(); }

  bool isOnScreen = true;
  bool hadTarget = false;
};

}  // namespace engine
