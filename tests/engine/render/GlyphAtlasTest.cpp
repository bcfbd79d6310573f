#include "engine/render/GlyphAtlas.h"

#include "engine/render/Font.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

class GlyphAtlasTest : public ScreenTest {
 protected:
  // As wide as the largest letter that a band holds, with its margin.
  GlyphAtlasTest() { Screen::Resize(GlyphAtlas::side, GlyphAtlas::bandHeight + 2); }

  const Glyph glyph = Font::Main()->Find(U'W');
  GlyphAtlas atlas{Device::Current().Native()};

  // The letter at the nth of the sizes that a long game asks for.
  const GlyphAtlas::Entry* Find(uint32_t nth) { return atlas.Find(glyph, 40 + 0.25f * float(nth), 0); }

  // Texels of the atlas, copied over black at their size into the screen's top-left corner.
  Picture Texels(const SDL_Rect& from) {
    Device& device = Device::Current();
    SDL_Renderer* renderer = device.Native();
    device.BeginFrame(Screen::Size());
    SDL_SetRenderTarget(renderer, device.LayerTexture(Device::Layer::Capture));
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect to{0, 0, from.w, from.h};
    SDL_RenderCopy(renderer, atlas.Native(), &from, &to);
    Picture picture = device.ReadPixels();
    SDL_SetRenderTarget(renderer, nullptr);
    return picture;
  }
  // The top-left corner of a band.
  std::vector<Picture::Pixel> Corner(int band) {
    const Picture picture = Texels({0, band * GlyphAtlas::bandHeight, 100, 100});
    std::vector<Picture::Pixel> corner;
    for (int y = 0; y < 100; ++y) {
      const auto row = picture.pixels.begin() + ptrdiff_t(y) * picture.width;
      corner.insert(corner.end(), row, row + 100);
    }
    return corner;
  }
  // Whether any texel next to a letter, which filtering may read as it draws the letter, has ink.
  bool IsInkedAround(const GlyphAtlas::Entry& entry) {
    const auto texel = [](float uv) { return int(std::lround(uv * GlyphAtlas::side)); };
    const SDL_Rect letter{texel(entry.uv.min.x), texel(entry.uv.max.y),
                          texel(entry.uv.max.x) - texel(entry.uv.min.x),
                          texel(entry.uv.min.y) - texel(entry.uv.max.y)};
    const Picture around = Texels({letter.x - 1, letter.y - 1, letter.w + 2, letter.h + 2});
    for (int y = 0; y <= letter.h + 1; ++y)
      for (int x = 0; x <= letter.w + 1; x += (y == 0 || y == letter.h + 1) ? 1 : letter.w + 1)
        if (around.pixels[size_t(y) * around.width + x] != Picture::Pixel{0, 0, 0, 255}) return true;
    return false;
  }
};

// A long game asks for letters at more sizes than the atlas holds. Once it is full, the band whose letters
// were asked for longest ago is emptied for the next, and the others stay as they were: before, the whole
// atlas was begun again, and every letter on the screen drawn anew in that frame.
TEST_F(GlyphAtlasTest, AFullAtlasEmptiesOnlyTheBandAskedForLongestAgo) {
  std::vector<int> bands;  // of the nth letter
  for (const GlyphAtlas::Entry* entry; (entry = Find(uint32_t(bands.size())));) {
    bands.push_back(int(std::lround(entry->uv.max.y * GlyphAtlas::side)) / GlyphAtlas::bandHeight);
    ASSERT_LT(bands.size(), 2000u) << "the atlas does not fill";
  }
  ASSERT_EQ(bands.back(), GlyphAtlas::bands - 1);
  // The first band's letters are asked for again, as letters that stay on the screen are: the second's
  // were asked for longest ago.
  for (uint32_t nth = 0; bands[nth] == 0; ++nth) Find(nth);
  const std::vector<Picture::Pixel> first = Corner(0);
  ASSERT_NE(Corner(1), std::vector<Picture::Pixel>(100 * 100, Picture::Pixel{0, 0, 0, 255}));
  const size_t rewrites = atlas.Rewrites();

  atlas.MakeRoom();
  EXPECT_EQ(atlas.Rewrites(), rewrites + 1);
  EXPECT_EQ(Corner(0), first);
  ASSERT_TRUE(Find(uint32_t(bands.size())));

  const size_t changes = atlas.Changes();
  int kept = 0;
  for (uint32_t nth = 0; nth < bands.size(); ++nth) {
    if (bands[nth] == 1) continue;
    ASSERT_TRUE(Find(nth));
    kept += atlas.Changes() == changes;
  }
  EXPECT_EQ(kept, std::ranges::count_if(bands, [](int band) { return band != 1; }));
  EXPECT_TRUE(Find(uint32_t(std::ranges::find(bands, 1) - bands.begin())));
  EXPECT_GT(atlas.Changes(), changes) << "a letter of the emptied band was kept";

  // The emptied band keeps its old letters' texels until new ones are written over them, each with a clear
  // margin as wide as filtering reads past a letter: no old ink is drawn at the edge of a letter written
  // since.
  int written = 0;
  int inked = 0;
  for (auto nth = uint32_t(bands.size()); const GlyphAtlas::Entry* entry = Find(nth); ++nth) {
    ++written;
    inked += IsInkedAround(*entry);
  }
  EXPECT_GT(written, 1);
  EXPECT_EQ(inked, 0);
}

}  // namespace
