#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Visual.h"

namespace engine {

// A ribbon along the way its node has lately gone. It follows the node only while frames are drawn.
class Trail : public Renderer {
 public:
  void Fields(Archive& a) override;
  void Draw(Painter& painter) override;

  // Call it after a jump that should leave no streak.
  void Clear() { points.clear(); }

  std::shared_ptr<Sprite> sprite;  // stretched along it, with its right edge at the node; may be none
  float time = 0.3f;               // how long a point lasts
  float width = 0.3f;
  float endWidth = 0;
  Color endColor{1, 1, 1, 0};  // on top of the tint; "endTint" in content
  bool emitting = true;

 protected:
  void OnDisable() override { Clear(); }

 private:
  struct Point {
    Vec3 position;
    double time;
  };

  void Follow(double now);

  std::vector<Point> points;  // oldest first
};

}  // namespace engine
