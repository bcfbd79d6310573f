/*
 * Turns PNG and JPEG bytes into RGBA pixels and back through SDL surfaces, and reworks pixels in
 * memory. Decode reports failure with an empty picture, while EncodePng throws. Premultiply and
 * Desaturate change the picture in place; Halved builds a new one.
 */
#include "engine/render/Picture.h"

#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// SDL's write callback, with the target string carried in the stream's user data. Returning count
// reports that everything was written.
size_t AppendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(stream->hidden.unknown.data1)
      ->append(static_cast<const char*>(data), size * count);
  return count;
}

}  // namespace

Picture Picture::Decode(std::string_view bytes) {
  // The stream reads the caller's bytes in place. SDL gives null for zero bytes, so empty input
  // ends on the next line.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  if (!stream) return {};
  // The library would try its other readers too, whose SVG one leaks on a broken file.
  const char* type = IMG_isPNG(stream) ? "PNG" : IMG_isJPG(stream) ? "JPG" : nullptr;
  if (!type) {
    SDL_RWclose(stream);
    return {};
  }
  // The 1 hands the stream over to be closed, even when loading fails; only the return above has
  // to close it by hand.
  const Surface loaded(IMG_LoadTyped_RW(stream, 1, type), SDL_FreeSurface);
  if (!loaded) return {};
  Picture picture(loaded->w, loaded->h);
  const int pitch = picture.width * int(sizeof(Pixel));

  // Straight into the picture, unless a palette or a transparent colour needs the slower conversion.
  if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded.get())) {
    if (SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                          SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), pitch) != 0) {
      return {};
    }
    return picture;
  }
  const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return {};
  const auto* rows = static_cast<const char*>(rgba->pixels);
  for (int y = 0; y < picture.height; ++y) {
    // Copied row by row, because a surface may pad its rows and the picture doesn't.
    std::memcpy(&picture.At(0, y), rows + size_t(y) * rgba->pitch, pitch);
  }
  return picture;
}

std::string Picture::EncodePng() const {
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                         width * int(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  std::string bytes;
  SDL_RWops stream{.write = AppendToString};
  stream.hidden.unknown.data1 = &bytes;
  // The 0 keeps the library from closing the stream, which lives on the stack and has no close
  // function.
  if (!surface || IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) {
    throw Error("Cannot encode a picture: {}", SDL_GetError());
  }
  return bytes;
}

void Picture::Premultiply() {
  for (Pixel& pixel : pixels) {
    if (pixel[3] == 255) continue;  // most are opaque, and stay as they are
    // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100. A second call would darken
    // translucent pixels again.
    for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * pixel[3] + 127) / 255;
  }
}

void Picture::Desaturate() {
  // The weights add up to 256, so white stays 255 after the shift.
  for (auto& [r, g, b, a] : pixels) r = g = b = (r * 77 + g * 150 + b * 29) >> 8;
}

Picture Picture::Halved() const {
  Picture half((width + 1) / 2, (height + 1) / 2);
  for (int y = 0; y < half.height; ++y) {
    // With height 5, the last y is 2 and this gives row 4 again instead of a row 5 that doesn't
    // exist.
    const int below = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int right = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < 4; ++c) {
        half.At(x, y)[c] =
            (At(2 * x, 2 * y)[c] + At(right, 2 * y)[c] + At(2 * x, below)[c] + At(right, below)[c] + 2) / 4;
      }
    }
  }
  return half;
}

}  // namespace engine
