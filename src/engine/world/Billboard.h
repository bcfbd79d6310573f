#pragma once

#include "engine/render/Visual.h"

namespace engine {

// Turns its node, and everything below it, to face the main camera: the node keeps its position and scale
// (a negative x scale still mirrors it), but not its rotation. Children are then laid out in the camera's
// plane, so a puppet's limbs or a chair's back are offsets and turns about the view axis. Drawn things are
// sorted as anywhere else: by layer, order, then distance along the camera's forward, measured at each
// renderer's own node.
class Billboard : public Visual {
 public:
  void Style(Brush& brush, DrawList& list) override;

  // The rotation that faces the camera, or none without one.
  static std::optional<Quat> Facing();
};

}  // namespace engine
