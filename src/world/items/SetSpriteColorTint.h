#pragma once

#include "engine/scene/Node.h"

namespace quimbrell {

// A fixed tint for the sprite on the same node, set when it starts.
class SetSpriteColorTint : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("color", color); }

  engine::Color color{1, 1, 1, 1};

 private:
  void OnStart() override;
};

}  // namespace quimbrell
