#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <optional>

#include "engine/base/Math.h"

namespace engine {

struct Glyph;
struct Picture;

using NativeTexture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

// One texture of glyphs, each drawn at the size it has on the screen, and a white patch for plain
// rectangles. It fills in bands, each shelf by shelf. When all are full, the band whose letters were drawn
// longest ago is emptied for the next: a long game lets go of a quarter of its letters at a time, and the
// letters on the screen, drawn lately, stay where they are. A band is emptied without clearing its texels:
// each letter is written inside a clear margin, so what lay there before is never sampled.
class GlyphAtlas {
 public:
  // Not a power of two, as a sheet's side is not (see Device): a draw from either is then of the same kind.
  static constexpr int side = 2040;
  static constexpr int bands = 4;
  static constexpr int bandHeight = side / bands;

  struct Entry {
    Rect uv;      // min is the bottom-left corner's.
    Rect pixels;  // from the pen
  };

  explicit GlyphAtlas(SDL_Renderer* renderer);

  // None if there is no room: draw what still uses the atlas, MakeRoom and ask again.
  const Entry* Find(const Glyph& glyph, float size, float spread);
  // Empties the band drawn from longest ago.
  void MakeRoom();

  SDL_Texture* Native() const { return texture.get(); }
  // Counts the changes to the texture's pixels.
  size_t Changes() const { return changes; }
  // Counts the changes to texels that a letter drawn before may sample: a band emptied. Filtering reads a
  // texel past a letter's own, but a letter is only written where nothing was, with a clear margin of one
  // texel that leaves the texels next to it as they were.
  size_t Rewrites() const { return rewrites; }
  Rect WhiteUv() const { return {Vec2(2.f / side), Vec2(2.f / side)}; }

 private:
  struct Band {
    // Where a picture of that size would go, a shelf begun below the last if that is full.
    std::optional<glm::ivec2> Spot(glm::ivec2 size) const;
    bool IsBare() const { return cursor == glm::ivec2(0) && shelfHeight == 0; }

    glm::ivec2 cursor{0};  // from the band's top-left corner
    int shelfHeight = 0;
    uint64_t drawn = 0;  // when a letter in it was last asked for
  };
  struct Stored {
    Entry entry;
    int band = 0;
  };

  // Returns the top-left corner of the copy, in the band being filled or, once that is full, in a bare one.
  std::optional<glm::ivec2> Add(const Picture& picture);
  void Empty(int band);
  void PutWhite();

  NativeTexture texture;
  std::map<std::tuple<int, uint32_t, float, float>, Stored> entries;
  std::array<Band, bands> filled;
  int filling = 0;
  uint64_t asked = 0;
  size_t changes = 0;
  size_t rewrites = 0;
};

}  // namespace engine
