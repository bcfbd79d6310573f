#pragma once

namespace engine {

// Pixels in main memory: four bytes each (red, green, blue, alpha), the top row first.
struct Picture {
  using Pixel = std::array<uint8_t, 4>;

  Picture() = default;
  Picture(int width, int height) : width(width), height(height), pixels(size_t(width) * height) {}

  // Reads a PNG or JPEG file's bytes. Anything else gives an empty picture.
  static Picture Decode(std::string_view bytes);
  std::string EncodePng() const;

  bool IsEmpty() const { return pixels.empty(); }
  Pixel& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[size_t(y) * width + x]; }

  void Premultiply();
  void Desaturate();
  // Each pixel the mean of two by two, the last row and column repeated where the size is odd.
  Picture Halved() const;
  // A picture is drawn from copies halved at most this many times, as small as it shows; atlases pad their
  // sprites for as many.
  static constexpr int mostHalvings = 2;

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

}  // namespace engine
