/*
 * Small PNG files are assembled in memory, byte by byte, so that the tests need no picture files
 * and choose the colour type and samples of each. Png builds on Chunk, and Chunk on BigEndian, so
 * the results are whole files with right lengths and checksums. Picture::Decode must turn them
 * into red, green, blue and alpha, and give an empty picture for bytes of other kinds.
 */
#include "engine/render/Picture.h"

#include <gmock/gmock.h>
#include <zlib.h>

namespace engine {
namespace {

using Pixel = Picture::Pixel;

std::string BigEndian(uint32_t value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The length counts the data alone, while the checksum covers the type as well: IEND, with no
// data, has length 0 and a checksum of its four letters.
std::string Chunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  return BigEndian(data.size()) + body +
         BigEndian(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
}

// A PNG file two pixels wide and one high, with the samples of its row and any chunks for before the data.
std::string Png(int colourType, const std::string& samples, const std::string& extra = "") {
  const std::string row = '\0' + samples;  // no filter
  std::string packed(compressBound(row.size()), '\0');
  // Goes in as the room there is and comes out as the bytes used, to which the string is then cut.
  uLongf size = packed.size();
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(row.data()),
           row.size());
  packed.resize(size);
  const std::string header = BigEndian(2) + BigEndian(1) + std::string{8, char(colourType), 0, 0, 0};
  return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + extra + Chunk("IDAT", packed) + Chunk("IEND", "");
}

// Keeps zero bytes, at which a string made from a plain literal would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += char(value);
  return bytes;
}

TEST(PictureTest, DecodesEveryLayoutOfAFileToRedGreenBlueAlpha) {
  const std::string rgb = Bytes({255, 0, 0, 0, 128, 255});
  const struct {
    const char* layout;
    std::string file;
    std::vector<Pixel> pixels;
  } cases[] = {
      {"colour", Png(2, rgb), {{255, 0, 0, 255}, {0, 128, 255, 255}}},
      {"colour and alpha",
       Png(6, Bytes({255, 0, 0, 0, 0, 128, 255, 77})),
       {{255, 0, 0, 0}, {0, 128, 255, 77}}},
      {"grey", Png(0, Bytes({64, 192})), {{64, 64, 64, 255}, {192, 192, 192, 255}}},
      {"grey and alpha", Png(4, Bytes({64, 128, 192, 255})), {{64, 64, 64, 128}, {192, 192, 192, 255}}},
      {"palette with a transparent entry",
       Png(3, Bytes({0, 1}), Chunk("PLTE", Bytes({10, 20, 30, 40, 50, 60})) + Chunk("tRNS", Bytes({0}))),
       {{10, 20, 30, 0}, {40, 50, 60, 255}}},
      {"colour with a transparent colour",
       Png(2, rgb, Chunk("tRNS", Bytes({0, 255, 0, 0, 0, 0}))),
       {{255, 0, 0, 0}, {0, 128, 255, 255}}},
  };
  // In the tRNS cases, a palette entry past the end of the chunk stays opaque, and a colour is
  // given as 16-bit samples, so 0, 255 is a red of 255.
  for (const auto& [layout, file, pixels] : cases) {
    const Picture picture = Picture::Decode(file);
    EXPECT_EQ(picture.width, 2) << layout;
    EXPECT_EQ(picture.height, 1) << layout;
    EXPECT_EQ(picture.pixels, pixels) << layout;
  }
  EXPECT_TRUE(Picture::Decode("not a picture").IsEmpty());
}

TEST(PictureTest, DecodesNothingThatIsNeitherPngNorJpeg) {
  for (const std::string_view other : {
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2"/>)",
           "\x89RandomP<svg\x1a\n",  // once leaked in the library's SVG reader
           "BM",
           "",
       }) {
    EXPECT_TRUE(Picture::Decode(other).IsEmpty()) << other;
  }
}

}  // namespace
}  // namespace engine
