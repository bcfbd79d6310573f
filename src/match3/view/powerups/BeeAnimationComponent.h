#pragma once

#include "engine/animation/Curve.h"
#include "match3/view/common/AnimationCompleteComponent.h"

namespace Match3 {

// A bee that leaves cleared honey as soon as it is taken from its pool. Bees take the screen's corners in
// turn.
class BeeAnimationComponent : public AnimationCompleteComponent {
 public:
  void Fields(engine::Archive& a) override;

 private:
  using Path = std::vector<engine::Vec3>;

  void OnEnable() override;
  Path NextRoute();

  static inline int pathIndex = 0;

  engine::Ref<engine::Node> beeObject;  // its head points along x
  float speed = 10;                     // world units a second
  engine::Ease curveEaseType = engine::Ease::InSine;
  Path topLeftPath, topRightPath, bottomLeftPath, bottomRightPath;  // relative to where it starts
  bool isFinished = true;
};

}  // namespace Match3
