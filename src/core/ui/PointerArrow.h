#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace quimbrell {

// An arrow that points at a control and bounces away from it. Destroy its node to take it away.
class PointerArrow : public engine::Component {
 public:
  ENGINE_NESTED_ENUM(Direction, Up = 1, Down = 2);  // where it points

  static engine::Ref<PointerArrow> Create(engine::Ref<engine::RectTransform> target, Direction direction,
                                          int distance = 25);

  void Fields(engine::Archive& a) override;

  engine::Tween Tweener;

 private:
  void OnStart() override;

  engine::Ref<engine::Image> image;
  float targetY = 0;
};

}  // namespace quimbrell
