#pragma once

#include "engine/scene/Node.h"

namespace quimbrell {

// A node's world position and angles with its local scale, as a record.
struct TransformXML {
  TransformXML() = default;
  explicit TransformXML(const engine::Node& node)
      : position(node.Position()), rotation(node.EulerAngles()), scale(node.localScale) {}

  void Fields(engine::Archive& a) {
    a("Position", position);
    a("Rotation", rotation);
    a("Scale", scale);
  }

  engine::Vec3 position{0};
  engine::Vec3 rotation{0};
  engine::Vec3 scale{0};
};

}  // namespace quimbrell
