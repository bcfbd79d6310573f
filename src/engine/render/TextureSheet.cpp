#include "engine/render/TextureSheet.h"

#include "engine/FrameRecorder.h"
#include "engine/render/Device.h"
#include "engine/render/Picture.h"

namespace engine {
namespace {

// The step by which a side grows.
constexpr int growthStep = 1024;

// A part of the piece of the picture with the piece's edge pixels repeated `gutter` times round it, in pixels
// of that framed piece.
Picture FramedPart(const Picture& picture, const SDL_Rect& piece, const SDL_Rect& part) {
  constexpr int g = TextureSheet::gutter;
  Picture framed(part.w, part.h);
  for (int y = 0; y < part.h; ++y) {
    const int from = piece.y + std::clamp(part.y + y - g, 0, piece.h - 1);
    for (int x = 0; x < part.w; ++x)
      framed.At(x, y) = picture.At(piece.x + std::clamp(part.x + x - g, 0, piece.w - 1), from);
  }
  return framed;
}

}  // namespace

TextureSheet::TextureSheet(SDL_Renderer* renderer, int maxSide, glm::ivec2 firstSize, NativeTexture reused)
    : renderer(renderer),
      maxSide(maxSide),
      size(glm::min(firstSize, maxSide)),
      texture(std::move(reused)),
      skyline{{0, 0, size.x}} {}

std::optional<SDL_Rect> TextureSheet::Add(const Picture& picture) {
  return Add(picture, {0, 0, picture.width, picture.height});
}

std::optional<SDL_Rect> TextureSheet::Add(const Picture& picture, const SDL_Rect& piece) {
  if (picture.IsEmpty() || piece.w <= 0 || piece.h <= 0) return {};
  const glm::ivec2 box(piece.w + 2 * gutter, piece.h + 2 * gutter);
  if (box.x > maxSide || box.y > maxSide) return {};
  std::optional<glm::ivec2> corner = TakeFreed(box);
  const bool isFreed = corner.has_value();
  while (!corner && !(corner = Find(box))) {
    const FrameRecorder::Scope scope("grow sheet");
    if (!Grow()) return {};
  }
  if (!texture) {
    const FrameRecorder::Scope scope("make a sheet");
    texture.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    if (!texture) return {};
    Device::SetBlend(texture.get(), Device::Blend::Over);
  }
  if (!isFreed) Take(*corner, box);
  // The piece goes up from the picture as it is, and its frame apart, so that a large one is not copied
  // first.
  const SDL_Rect inside{corner->x + gutter, corner->y + gutter, piece.w, piece.h};
  SDL_UpdateTexture(texture.get(), &inside, &picture.At(piece.x, piece.y),
                    picture.width * int(sizeof(Picture::Pixel)));
  const int w = piece.w, h = piece.h;
  for (const SDL_Rect& part : {SDL_Rect{0, 0, box.x, gutter}, SDL_Rect{0, gutter + h, box.x, gutter},
                               SDL_Rect{0, gutter, gutter, h}, SDL_Rect{gutter + w, gutter, gutter, h}}) {
    const Picture framed = FramedPart(picture, piece, part);
    const SDL_Rect place{corner->x + part.x, corner->y + part.y, part.w, part.h};
    SDL_UpdateTexture(texture.get(), &place, framed.pixels.data(),
                      framed.width * int(sizeof(Picture::Pixel)));
  }
  return inside;
}

// The lowest place, then the leftmost, where the box fits on the skyline.
std::optional<glm::ivec2> TextureSheet::Find(glm::ivec2 box) const {
  std::optional<glm::ivec2> best;
  for (size_t first = 0; first < skyline.size() && skyline[first].x + box.x <= size.x; ++first) {
    int top = 0;
    for (size_t span = first; span < skyline.size() && skyline[span].x < skyline[first].x + box.x; ++span) {
      top = std::max(top, skyline[span].y);
    }
    if (top + box.y <= size.y && (!best || top < best->y)) best = glm::ivec2(skyline[first].x, top);
  }
  return best;
}

void TextureSheet::Remove(const SDL_Rect& place) {
  SDL_Rect room{place.x - gutter, place.y - gutter, place.w + 2 * gutter, place.h + 2 * gutter};
  // Rooms that were split from one come together again as their pictures go.
  for (bool isJoined = true; isJoined;) {
    isJoined = false;
    for (auto other = freed.begin(); other != freed.end(); ++other) {
      const bool isBeside = other->y == room.y && other->h == room.h &&
                            (other->x + other->w == room.x || room.x + room.w == other->x);
      const bool isAbove = other->x == room.x && other->w == room.w &&
                           (other->y + other->h == room.y || room.y + room.h == other->y);
      if (!isBeside && !isAbove) continue;
      SDL_UnionRect(&room, &*other, &room);
      freed.erase(other);
      isJoined = true;
      break;
    }
  }
  freed.push_back(room);
}

std::optional<glm::ivec2> TextureSheet::TakeFreed(glm::ivec2 box) {
  auto best = freed.end();
  long long leastLeft = 0;
  for (auto room = freed.begin(); room != freed.end(); ++room) {
    if (room->w < box.x || room->h < box.y) continue;
    const long long left = (long long)room->w * room->h - (long long)box.x * box.y;
    if (best == freed.end() || left < leastLeft) {
      best = room;
      leastLeft = left;
    }
  }
  if (best == freed.end()) return {};
  const SDL_Rect room = *best;
  freed.erase(best);
  // What is left to the right and below: the cut goes across the shorter leftover, so that the longer stays
  // whole.
  const int right = room.w - box.x, below = room.h - box.y;
  const bool isCutDown = right > below;
  const SDL_Rect rightRoom{room.x + box.x, room.y, right, isCutDown ? room.h : box.y};
  const SDL_Rect belowRoom{room.x, room.y + box.y, isCutDown ? box.x : room.w, below};
  for (const SDL_Rect& left : {rightRoom, belowRoom}) {
    if (left.w > 0 && left.h > 0) freed.push_back(left);
  }
  return glm::ivec2(room.x, room.y);
}

void TextureSheet::Take(glm::ivec2 corner, glm::ivec2 box) {
  const int end = corner.x + box.x;
  std::vector<Span> next;
  for (const Span& span : skyline) {
    if (span.x < corner.x) next.push_back({span.x, span.y, std::min(span.width, corner.x - span.x)});
  }
  next.push_back({corner.x, corner.y + box.y, box.x});
  for (const Span& span : skyline) {
    const int spanEnd = span.x + span.width;
    if (spanEnd > end) next.push_back({std::max(span.x, end), span.y, spanEnd - std::max(span.x, end)});
  }
  skyline.clear();
  for (const Span& span : next) {
    if (!skyline.empty() && skyline.back().y == span.y) {
      skyline.back().width += span.width;
    } else {
      skyline.push_back(span);
    }
  }
}

bool TextureSheet::Grow() {
  const glm::ivec2 old = size;
  if (size.x <= size.y && size.x < maxSide) {
    size.x = std::min(size.x + growthStep, maxSide);
  } else if (size.y < maxSide) {
    size.y = std::min(size.y + growthStep, maxSide);
  } else {
    return false;
  }
  if (size.x > old.x) skyline.push_back({old.x, 0, size.x - old.x});
  if (!texture) return true;

  NativeTexture grown(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
      SDL_DestroyTexture);
  if (!grown) {
    size = old;
    return false;
  }
  // The copy keeps every place, and what the renderer was drawing into stays as it was.
  SDL_Texture* const target = SDL_GetRenderTarget(renderer);
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer, &clip);
  const bool isClipped = SDL_RenderIsClipEnabled(renderer);
  SDL_SetRenderTarget(renderer, grown.get());
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  const SDL_Rect all{0, 0, old.x, old.y};
  SDL_RenderCopy(renderer, texture.get(), &all, &all);
  // Quads gathered earlier in the frame still draw from the old texture, as they were.
  Device::SetBlend(texture.get(), Device::Blend::Over);
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderSetClipRect(renderer, isClipped ? &clip : nullptr);

  Device::SetBlend(grown.get(), Device::Blend::Over);
  replaced.push_back(std::exchange(texture, std::move(grown)));
  return true;
}

}  // namespace engine
