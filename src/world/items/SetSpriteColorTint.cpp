/*
 * Replaces the sprite's whole colour, alpha included, and does nothing without a renderer.
 */
#include "world/items/SetSpriteColorTint.h"

#include "engine/render/SpriteRenderer.h"

namespace quimbrell {

ENGINE_COMPONENT(SetSpriteColorTint);

void SetSpriteColorTint::OnStart() {
  if (const engine::Ref<engine::SpriteRenderer> renderer = node->Get<engine::SpriteRenderer>())
    renderer->color = color;
}

}  // namespace quimbrell
