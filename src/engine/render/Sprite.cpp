#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromImage(std::string bytes, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(std::move(bytes));
  sprite->rect.max = sprite->texture->Size();
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite->texture->IsValid() ? sprite : nullptr;
}

}  // namespace engine
