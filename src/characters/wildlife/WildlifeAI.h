#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace quimbrell {

struct WildlifeData;

// An animal of the café that keeps to itself.
class WildlifeAI : public engine::Component {
 public:
  virtual void Init(const WildlifeData& data) {}
  virtual void Show() {}
  virtual void Hide() {}
};

// Flutters from point to point of its route, resting a while at each, for ever.
class ButterflyAI : public WildlifeAI {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const WildlifeData& data) override;
  // The wings only: the flight goes on.
  void Show() override;
  void Hide() override;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> leftSprite;
  engine::Ref<engine::SpriteRenderer> rightSprite;
  std::vector<std::shared_ptr<engine::Sprite>> variants;

  std::vector<engine::Vec3> waypoints;
  std::vector<engine::Spline> splines;

 private:
  void Rest();
};

}  // namespace quimbrell
