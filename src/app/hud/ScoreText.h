#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace quimbrell {

// Makes the label on its node a number that counts to its new value.
class ScoreText : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetValue(int value);
  // A count that is still running ends first, so that nothing is lost.
  void AddValue(int delta, bool animate);

  float Duration = 1.5f;

 private:
  void Show(int value);

  engine::Ref<engine::Label> Text;
  engine::Tween _activeTween;
  int _value = 0;
};

}  // namespace quimbrell
