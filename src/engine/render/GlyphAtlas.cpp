/*
 * Keeps drawn letters in one texture, cut into bands that fill shelf by shelf. Find returns a
 * stored letter or draws and places a new one; it returns null when no room is left, until
 * MakeRoom empties the band that has gone unused longest. Emptying a band erases its entries, so
 * pointers to them from Find must not be kept beyond that.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/FrameRecorder.h"
#include "engine/render/Device.h"
#include "engine/render/Font.h"

namespace engine {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer)
    : texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side),
              SDL_DestroyTexture) {
  Device::SetBlend(Native(), Device::Blend::Over);
  PutWhite();
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const Glyph& glyph, float size, float spread) {
  // The font's id stands in the key because an address could be reused by a later font.
  const std::tuple key(glyph.font->Id(), glyph.index, size, spread);
  if (const auto found = entries.find(key); found != entries.end()) {
    filled[found->second.band].drawn = ++asked;
    return &found->second.entry;
  }

  const FrameRecorder::Scope scope("draw a letter");
  const Font::Raster raster = glyph.font->Rasterize(glyph.index, size, spread);
  Entry entry;
  // Filtering reads up to a texel past the letter: its margin, written with it, is clear.
  const Picture& letter = raster.picture;
  Picture margined(letter.width + 2, letter.height + 2);
  for (int y = 0; y < letter.height; ++y) std::copy_n(&letter.At(0, y), letter.width, &margined.At(1, y + 1));
  // A letter larger than a band, which no size that the painter asks for makes, is left out, rather than
  // empty a band each time it is drawn.
  if (margined.width <= side && margined.height <= bandHeight) {
    std::optional<glm::ivec2> place = Add(margined);
    // Nothing is stored, so the letter is drawn afresh when it is asked for again.
    if (!place) return nullptr;
    *place += 1;
    const Vec2 down(0, letter.height);
    const Vec2 across(letter.width, 0);
    // Pixels count upwards but texture rows downwards, so the lower corner takes the larger v. A
    // letter 6 wide and 10 high with its corner at (0, 8) spans (0, -2) to (6, 8).
    entry = {.uv = {(Vec2(*place) + down) / float(side), (Vec2(*place) + across) / float(side)},
             .pixels = {Vec2(raster.corner) - down, Vec2(raster.corner) + across}};
  }
  // Read after Add, which may have moved on to another band. A letter too large gets a blank entry
  // here, so it is not rasterized at each request.
  filled[filling].drawn = ++asked;
  return &entries.emplace(key, Stored{entry, filling}).first->second.entry;
}

void GlyphAtlas::MakeRoom() {
  FrameRecorder::Note("a band of the letters' atlas emptied");
  Empty(int(std::ranges::min_element(filled, {}, &Band::drawn) - filled.begin()));
}

void GlyphAtlas::Empty(int band) {
  std::erase_if(entries, [&](const auto& entry) { return entry.second.band == band; });
  ++changes;
  ++rewrites;
  // Stamped as just used, or the fresh band would be the next to be emptied.
  filled[band] = {.drawn = ++asked};
  filling = band;
  // The white block lives in band 0 and was lost with it; the band is already reset and current,
  // so it returns to the same corner.
  if (band == 0) PutWhite();
}

void GlyphAtlas::PutWhite() {
  Picture white(4, 4);
  std::ranges::fill(white.pixels, Picture::Pixel{255, 255, 255, 255});
  Add(white);
}

std::optional<glm::ivec2> GlyphAtlas::Band::Spot(glm::ivec2 size) const {
  // With 20 pixels left on the shelf, a picture 30 wide starts a new one at x = 0, below the
  // tallest picture so far.
  const glm::ivec2 spot = cursor.x + size.x > side ? glm::ivec2(0, cursor.y + shelfHeight) : cursor;
  if (spot.y + size.y > bandHeight) return {};
  return spot;
}

std::optional<glm::ivec2> GlyphAtlas::Add(const Picture& picture) {
  const glm::ivec2 size(picture.width, picture.height);
  std::optional<glm::ivec2> spot = filled[filling].Spot(size);
  if (!spot) {
    // Only a bare band is taken next; partly filled ones are not tried again.
    const auto bare = std::ranges::find_if(filled, &Band::IsBare);
    if (bare == filled.end() || !(spot = bare->Spot(size))) return {};
    filling = int(bare - filled.begin());
  }
  Band& band = filled[filling];
  // A changed y means a new shelf, whose height starts over.
  if (spot->y != band.cursor.y) band.shelfHeight = 0;
  band.cursor = {spot->x + size.x, spot->y};
  band.shelfHeight = std::max(band.shelfHeight, size.y);

  const SDL_Rect place{spot->x, filling * bandHeight + spot->y, size.x, size.y};
  SDL_UpdateTexture(Native(), &place, picture.pixels.data(), size.x * int(sizeof(Picture::Pixel)));
  ++changes;
  return glm::ivec2(place.x, place.y);
}

}  // namespace engine
