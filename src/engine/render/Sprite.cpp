/*
 * Builds sprites that cover a whole texture, made from encoded bytes or from a picture; both ways
 * end in OfWhole, which gives null for an invalid texture.
 */
#include "engine/render/Sprite.h"

namespace engine {

namespace {

std::shared_ptr<Sprite> OfWhole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture->IsValid()) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  // Read before the move below, which leaves texture null.
  sprite->rect.max = texture->Size();
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromImage(std::string bytes, float pixelsPerUnit) {
  return OfWhole(std::make_shared<Texture>(std::move(bytes)), pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromPicture(Picture picture, float pixelsPerUnit) {
  return OfWhole(std::make_shared<Texture>(std::move(picture)), pixelsPerUnit);
}

}  // namespace engine
