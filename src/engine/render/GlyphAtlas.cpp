#include "engine/render/GlyphAtlas.h"

#include "engine/FrameRecorder.h"
#include "engine/render/Device.h"
#include "engine/render/Font.h"

namespace engine {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer)
    : texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side),
              SDL_DestroyTexture) {
  Device::SetBlend(Native(), Device::Blend::Over);
  Clear();
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const Glyph& glyph, float size, float spread) {
  const std::tuple key(glyph.font->Id(), glyph.index, size, spread);
  if (const auto found = entries.find(key); found != entries.end()) return &found->second;

  const FrameRecorder::Scope scope("draw a letter");
  const Font::Raster raster = glyph.font->Rasterize(glyph.index, size, spread);
  const std::optional<glm::ivec2> place = Add(raster.picture);
  if (!place) return nullptr;

  const Vec2 down(0, raster.picture.height);
  const Vec2 across(raster.picture.width, 0);
  const Entry entry{.uv = {(Vec2(*place) + down) / float(side), (Vec2(*place) + across) / float(side)},
                    .pixels = {Vec2(raster.corner) - down, Vec2(raster.corner) + across}};
  return &entries.emplace(key, entry).first->second;
}

void GlyphAtlas::Clear() {
  entries.clear();
  ++changes;
  ++rewrites;
  ++clears;
  cursor = {0, 0};
  shelfHeight = 0;
  Picture white(4, 4);
  std::ranges::fill(white.pixels, Picture::Pixel{255, 255, 255, 255});
  Add(white);
}

std::optional<glm::ivec2> GlyphAtlas::Add(const Picture& picture) {
  if (cursor.x + picture.width > side) cursor = {0, cursor.y + std::exchange(shelfHeight, 0)};
  if (cursor.y + picture.height > side || picture.width > side) return {};

  const SDL_Rect place{cursor.x, cursor.y, picture.width, picture.height};
  SDL_UpdateTexture(Native(), &place, picture.pixels.data(), picture.width * int(sizeof(Picture::Pixel)));
  ++changes;
  if (clears > 1) ++rewrites;
  cursor.x += picture.width;
  shelfHeight = std::max(shelfHeight, picture.height);
  return glm::ivec2(place.x, place.y);
}

}  // namespace engine
