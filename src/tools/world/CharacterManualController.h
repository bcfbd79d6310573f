#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace quimbrell {

class Character;

// For content authors: the character on the same object walks to wherever the mouse clicks on the ground.
class CharacterManualController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  std::string WalkAnimationName = "Walk";
  float Speed = 1;

 private:
  void OnCreate() override;
  void OnUpdate() override;

  engine::Ref<Character> character;
  engine::Ref<engine::Camera> mainCamera;
};

}  // namespace quimbrell
