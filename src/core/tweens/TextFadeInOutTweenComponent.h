#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// Fades the label on its node in and out, calls back, and destroys the node.
class TextFadeInOutTweenComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Before it starts.
  void SetTween(std::string newText, float newDuration, engine::Action<> onFaded = nullptr);

 private:
  void OnStart() override;

  std::string text = "tween";
  float duration = 2;
  engine::Action<> callback;
};

}  // namespace quimbrell
