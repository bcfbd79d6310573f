#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

// A body part of a puppet: one sprite seen from the front, another from the back, each with its place
// in the drawing order (an arm goes behind the body when seen from the back).
class PuppetPart : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  std::shared_ptr<engine::Sprite> front;
  std::shared_ptr<engine::Sprite> back;  // none: the front one
  int frontOrder = 0;
  int backOrder = 0;
};

// The drawn body of a character, under one billboard: it shows the front or the back of every part, and
// mirrors the whole for the other two facings.
class CharacterPuppet : public engine::Component {
 public:
  // The parts are drawn facing the viewer's left; mirrored, they face right.
  void Face(bool back, bool mirror);
  bool IsFacingBack() const { return facingBack; }
  bool IsMirrored() const { return mirrored; }

 private:
  void OnStart() override { Apply(); }
  void Apply();

  bool facingBack = false;
  bool mirrored = false;
  bool applied = false;
};

}  // namespace quimbrell
