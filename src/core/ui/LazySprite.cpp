/*
 * Loads a sprite on first request and keeps it, so one already set needs no lookup.
 */
#include "core/ui/LazySprite.h"

#include "engine/render/Sprite.h"

namespace quimbrell {

void LazySprite::Fields(engine::Archive& a) {
  a("Name", Name);
  a("Sprite", Sprite);
}

const std::shared_ptr<engine::Sprite>& LazySprite::GetSprite() {
  // A load that yields null is tried again on the next call.
  if (!Sprite) Sprite = engine::Assets::Load<engine::Sprite>("Textures/Loading/" + Name);
  return Sprite;
}

void SpriteList::Fields(engine::Archive& a) {
  a("Name", Name);
  a("LazySprites", LazySprites);
}

}  // namespace quimbrell
