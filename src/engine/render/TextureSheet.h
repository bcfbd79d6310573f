#pragma once

#include <SDL.h>

#include "engine/render/GlyphAtlas.h"

namespace engine {

struct Picture;

// A texture that many pictures share, so that quads of different atlases can go to the device in one call.
// Pictures keep their place for as long as they live on it, and the room of one that went goes to the next
// that fits in it; when it is full it grows, its shorter side by a thousand pixels or so at a time, up to
// `maxSide`. It starts at `firstSize`, within that.
class TextureSheet {
 public:
  // The room round each picture, where its edge pixels repeat, so that filtering sees what it saw of a
  // picture of its own.
  static constexpr int gutter = 2;

  // A texture that another sheet left, of the first size, is drawn into again rather than made anew.
  TextureSheet(SDL_Renderer* renderer, int maxSide, glm::ivec2 firstSize = glm::ivec2(1024),
               NativeTexture reused = {nullptr, SDL_DestroyTexture});

  // The picture's pixels on the sheet; none if there is no room left.
  std::optional<SDL_Rect> Add(const Picture& picture);
  // The same for a piece of it, in its pixels from its top-left corner, framed by the piece's own edge.
  std::optional<SDL_Rect> Add(const Picture& picture, const SDL_Rect& piece);

  // Takes back the place of a picture that went, as Add gave it, with its gutter round it: the next picture
  // that fits there goes into it, its own gutter round it, before any room the skyline has left.
  void Remove(const SDL_Rect& place);

  SDL_Texture* Native() const { return texture.get(); }
  glm::ivec2 Size() const { return size; }

  // The textures that growing replaced: quads already gathered may still name them until the frame is drawn.
  std::vector<NativeTexture> TakeReplaced() { return std::exchange(replaced, {}); }
  // For another sheet of the same size, once nothing on this one is drawn any more.
  NativeTexture TakeTexture() { return std::exchange(texture, NativeTexture(nullptr, SDL_DestroyTexture)); }

 private:
  // The skyline: the height that is taken above each run of columns, left to right.
  struct Span {
    int x, y, width;
  };

  std::optional<glm::ivec2> Find(glm::ivec2 box) const;
  // The corner of the room taken back that fits the box with the least left over, what is left of it kept
  // as two rooms, the larger whole.
  std::optional<glm::ivec2> TakeFreed(glm::ivec2 box);
  void Take(glm::ivec2 corner, glm::ivec2 box);
  bool Grow();

  SDL_Renderer* renderer;
  int maxSide;
  glm::ivec2 size{0};
  NativeTexture texture{nullptr, SDL_DestroyTexture};
  std::vector<Span> skyline;
  // The rooms of pictures that went, their gutters included, and what is left of them, none overlapping.
  std::vector<SDL_Rect> freed;
  std::vector<NativeTexture> replaced;
};

}  // namespace engine
