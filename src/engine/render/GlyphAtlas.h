#pragma once

#include <SDL.h>

#include "engine/base/Math.h"

namespace engine {

struct Glyph;
struct Picture;

using NativeTexture = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

// One texture of glyphs, each drawn at the size it has on the screen, and a white patch for plain
// rectangles. It fills shelf by shelf and starts again when it is full.
class GlyphAtlas {
 public:
  // Not a power of two, as a sheet's side is not (see Device): a draw from either is then of the same kind.
  static constexpr int side = 2040;

  struct Entry {
    Rect uv;      // min is the bottom-left corner's.
    Rect pixels;  // from the pen
  };

  explicit GlyphAtlas(SDL_Renderer* renderer);

  // None if there is no room: draw what still uses the atlas, Clear it and ask again.
  const Entry* Find(const Glyph& glyph, float size, float spread);
  void Clear();

  SDL_Texture* Native() const { return texture.get(); }
  // Counts the changes to the texture's pixels.
  size_t Changes() const { return changes; }
  // Counts the changes to texels that a letter drawn before may sample. Filtering reads a texel past a
  // letter's own, but until the atlas is first cleared a letter is only written where nothing was, and its
  // clear edge leaves the texels next to it as they were.
  size_t Rewrites() const { return rewrites; }
  Rect WhiteUv() const { return {Vec2(2.f / side), Vec2(2.f / side)}; }

 private:
  // Returns the top-left corner of the copy.
  std::optional<glm::ivec2> Add(const Picture& picture);

  NativeTexture texture;
  std::map<std::tuple<int, uint32_t, float, float>, Entry> entries;
  glm::ivec2 cursor{0};
  int shelfHeight = 0;
  size_t changes = 0;
  size_t rewrites = 0;
  int clears = 0;
};

}  // namespace engine
