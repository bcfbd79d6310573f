#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace quimbrell {

// The oranges that the power-ups of the current level have earned.
class OrangeEventHelper {
 public:
  void Reset() { earned = 0; }
  void RegisterMerge(int amount) { earned += amount; }
  int GetEarnedAmount() const { return earned; }

 private:
  int earned = 0;
};

// The "+n" that rises from a power-up which earned oranges.
class OrangeEventTweenComponent : public engine::Component {
 public:
  static constexpr float Lifetime = 1.0833334f;

  void Fields(engine::Archive& a) override;
  void SetView(int amount, engine::Vec3 worldPosition);

 private:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> one, two, three;
};

}  // namespace quimbrell
