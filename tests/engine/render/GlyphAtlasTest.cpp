#include "engine/render/GlyphAtlas.h"

#include "engine/render/Font.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

class GlyphAtlasTest : public ScreenTest {
 protected:
  GlyphAtlasTest() { Screen::Resize(100, 100); }

  const Glyph glyph = Font::Main()->Find(U'W');
  GlyphAtlas atlas{Device::Current().Native()};

  // The letter at the nth of the sizes that a long game asks for.
  const GlyphAtlas::Entry* Find(uint32_t nth) { return atlas.Find(glyph, 40 + 0.25f * float(nth), 0); }

  // The top-left corner of a band, copied over black.
  std::vector<Picture::Pixel> Corner(int band) {
    Device& device = Device::Current();
    SDL_Renderer* renderer = device.Native();
    device.BeginFrame(Screen::Size());
    SDL_SetRenderTarget(renderer, device.LayerTexture(Device::Layer::Capture));
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect from{0, band * GlyphAtlas::bandHeight, 100, 100};
    SDL_RenderCopy(renderer, atlas.Native(), &from, nullptr);
    const Picture picture = device.ReadPixels();
    SDL_SetRenderTarget(renderer, nullptr);
    return picture.pixels;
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
  const std::vector<Picture::Pixel> black(100 * 100, Picture::Pixel{0, 0, 0, 255});
  ASSERT_NE(Corner(1), black);
  const size_t rewrites = atlas.Rewrites();

  atlas.MakeRoom();
  EXPECT_EQ(atlas.Rewrites(), rewrites + 1);
  EXPECT_EQ(Corner(0), first);
  EXPECT_EQ(Corner(1), black);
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
}

}  // namespace
