#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// Makes the label on its node rise and fade, and then destroys the node.
class TextTweenComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Before it starts. The shift is in canvas units.
  void SetTween(std::string newText, int newYShift, float newDuration);

 private:
  void OnStart() override;

  std::string text = "tween";
  int yShift = 100;
  float duration = 0.5f;
};

}  // namespace quimbrell
