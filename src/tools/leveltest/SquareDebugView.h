#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace Match3 {

struct SquareModel;

// Over one square, while the debug menu asks for it: either the square's state (locked, holding a container,
// a drop, falling, merge-locked) as five marks, or the score that a plane gives the square as a target.
class SquareDebugView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetSquare(const SquareModel* square) { model = square; }

 private:
  void OnUpdate() override;
  void OnDisable() override;
  void ShowState(bool shown);

  engine::Ref<engine::Node> canvas;
  engine::Ref<engine::Node> lockImage;
  engine::Ref<engine::Node> dropImage;
  engine::Ref<engine::Node> containerImage;
  engine::Ref<engine::Node> stabilityImage;
  engine::Ref<engine::Node> mergeLockImage;
  engine::Ref<engine::Label> planeTargetScoreText;
  const SquareModel* model = nullptr;
};

}  // namespace Match3
