#pragma once

#include "core/localization/time/SimpleTimeUI.h"

namespace engine {
class Animator;
}

namespace quimbrell {

// A countdown beside a clock whose needle ticks on every second.
class SimpleTimeUIWithClock : public SimpleTimeUI {
 public:
  SimpleTimeUIWithClock() { wait = 0.1f; }  // so that no second is missed

  void Fields(engine::Archive& a) override;
  void Set(int seconds) override;

 private:
  void OnStep(int seconds) override;

  engine::Ref<engine::Animator> clockAnimator;
  engine::Ref<engine::Node> needleRoot;
  int previousSecond = 0;  // only whether it was odd
};

}  // namespace quimbrell
