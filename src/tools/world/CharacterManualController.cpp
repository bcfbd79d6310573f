/*
 * Turns a left click into a walk order, sending the character to where the camera's ray through
 * the mouse crosses the plane y = 0.
 */
#include "tools/world/CharacterManualController.h"

#include "characters/character/Character.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace quimbrell {

ENGINE_COMPONENT(CharacterManualController);

void CharacterManualController::Fields(engine::Archive& a) {
  a("WalkAnimationName", WalkAnimationName);
  a("Speed", Speed);
}

void CharacterManualController::OnCreate() {
  character = node->Get<Character>();
  mainCamera = engine::Camera::Main();
}

void CharacterManualController::OnUpdate() {
  if (!engine::Input::WasPressed(engine::MouseButton::Left) || !character) return;
  // Tries again here in case OnCreate found no camera.
  if (!mainCamera) mainCamera = engine::Camera::Main();
  if (!mainCamera) return;
  // Where the click's ray meets the floor.
  const engine::Ray ray = mainCamera->ScreenToRay(engine::Input::MousePosition());
  // A level ray has no crossing, and the division below would blow up.
  if (std::abs(ray.direction.y) < 1e-6f) return;
  // From (0, 10, 0) along (0.6, -0.8, 0) the quotient is -12.5, which gives (7.5, 0, 0).
  const engine::Vec3 target = ray.origin - ray.direction * (ray.origin.y / ray.direction.y);
  character->MoveToCustomAnimation(target, WalkAnimationName, Speed);
}

}  // namespace quimbrell
