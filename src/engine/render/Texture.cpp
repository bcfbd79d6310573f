/*
 * Holds an image as encoded bytes or as pixels and finds its size at once, for a PNG from the
 * header alone, without decoding it.
 */
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";
constexpr size_t pngWidthOffset = 16;
constexpr size_t pngHeightOffset = 20;

uint32_t BigEndianAt(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  // The cast keeps bytes from 0x80 up from being sign-extended over the higher ones: 00 00 05 a8
  // gives 1448.
  for (const char byte : bytes.substr(offset, 4)) value = value << 8 | uint8_t(byte);
  return value;
}

// Atlases are PNG, whose header gives the size. Other formats are rare enough to decode.
Vec2 SizeOf(std::string_view bytes) {
  if (bytes.starts_with(pngSignature) && bytes.size() >= pngHeightOffset + 4) {
    return {BigEndianAt(bytes, pngWidthOffset), BigEndianAt(bytes, pngHeightOffset)};
  }
  const Picture picture = Picture::Decode(bytes);
  return {picture.width, picture.height};
}

}  // namespace

Texture::Texture(std::string encoded) : encoded(std::move(encoded)), size(SizeOf(this->encoded)) {}

Texture::Texture(Picture pixels) : pixels(std::move(pixels)), size(this->pixels.width, this->pixels.height) {}

}  // namespace engine
