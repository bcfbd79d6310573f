#include "liveops/news/SpriteCollection.h"

#include "engine/Engine.h"
#include "engine/render/Sprite.h"

namespace quimbrell {

ENGINE_ASSET(SpriteCollection);

namespace {
// A sprite is named by its path; the collection knows it by the last part.
std::string NameOf(const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite) return {};
  const std::size_t slash = sprite->name.rfind('/');
  return slash == std::string::npos ? sprite->name : sprite->name.substr(slash + 1);
}
}  // namespace

void SpriteCollection::Fields(engine::Archive& a) { a("Sprites", Sprites); }

void SpriteCollection::OnLoaded() {
  cache.clear();
  for (const auto& sprite : Sprites) {
    if (sprite) cache[NameOf(sprite)] = sprite;  // a later one of the same name wins
  }
  fallback = Sprites.empty() ? nullptr : Sprites.back();
}

std::shared_ptr<engine::Sprite> SpriteCollection::GetSprite(const std::string& name) const {
  const auto found = cache.find(name);
  return found == cache.end() ? fallback : found->second;
}

void SpriteCollection::SortCollection() { std::ranges::stable_sort(Sprites, {}, NameOf); }

}  // namespace quimbrell
