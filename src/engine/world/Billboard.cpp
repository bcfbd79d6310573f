/*
 * Replaces the rotation in the brush's matrix with the main camera's, keeping position and scale;
 * without a camera the matrix stays as it was.
 */
#include "engine/world/Billboard.h"

#include "engine/render/Camera.h"

namespace engine {

ENGINE_COMPONENT(Billboard);

std::optional<Quat> Billboard::Facing() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return std::nullopt;
  return camera->node->Rotation();
}

void Billboard::Style(Brush& brush, DrawList&) {
  const std::optional<Quat> facing = Facing();
  if (!facing) return;
  const glm::mat3 axes(brush.toWorld);
  Vec3 scale(glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2]));
  // Lengths lose their sign, so a mirrored matrix, known by its negative determinant, gets the
  // mirroring back on x.
  if (glm::determinant(axes) < 0) scale.x = -scale.x;
  brush.toWorld =
      glm::translate(Mat4(1), Vec3(brush.toWorld[3])) * glm::mat4_cast(*facing) * glm::scale(Mat4(1), scale);
}

}  // namespace engine
