/*
 * Swaps the sprite and drawing order of the parts below the node to match the facing, and mirrors
 * the whole by the sign of its x scale.
 */
#include "characters/character/CharacterPuppet.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace quimbrell {

ENGINE_COMPONENT(PuppetPart);
ENGINE_COMPONENT(CharacterPuppet);

void PuppetPart::Fields(engine::Archive& a) {
  a("front", front);
  a("back", back);
  a("frontOrder", frontOrder);
  a("backOrder", backOrder);
}

void CharacterPuppet::Face(bool back, bool mirror) {
  // Without the applied flag, a first call for front and unmirrored would match the defaults and
  // draw nothing new.
  if (applied && back == facingBack && mirror == mirrored) return;
  facingBack = back;
  mirrored = mirror;
  Apply();
}

void CharacterPuppet::Apply() {
  applied = true;
  for (const auto& part : node->GetAllInChildren<PuppetPart>(true)) {
    const auto renderer = part->node->Get<engine::SpriteRenderer>();
    if (!renderer) continue;
    renderer->sprite = facingBack && part->back ? part->back : part->front;
    renderer->sorting.order = facingBack ? part->backOrder : part->frontOrder;
  }
  // Taking the absolute value first keeps a repeated call from flipping the body back.
  node->localScale.x = std::abs(node->localScale.x) * (mirrored ? -1 : 1);
}

}  // namespace quimbrell
