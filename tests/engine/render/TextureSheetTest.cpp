#include "engine/render/Device.h"
#include "engine/render/TextureSheet.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class TextureSheetTest : public EngineTest {
 protected:
  SDL_Renderer* renderer = Device::Current().Native();

  static Picture Filled(int width, int height, uint8_t shade) {
    Picture picture(width, height);
    for (int i = 0; i < width * height; ++i)
      picture.pixels[i] = {shade, uint8_t(i % width), uint8_t(i / width), 255};
    // A different left column, so that a picture put in mirrored or shifted shows.
    for (int y = 0; y < height; ++y) picture.At(0, y) = {shade, 250, 250, 255};
    return picture;
  }

  // That the sheet holds the picture there, with its edges repeated round it.
  void ExpectHeld(const TextureSheet& sheet, const Picture& picture, const SDL_Rect& place) const {
    const int g = TextureSheet::gutter;
    const Picture seen = Read(sheet, {place.x - g, place.y - g, place.w + 2 * g, place.h + 2 * g});
    for (int y = 0; y < seen.height; ++y) {
      for (int x = 0; x < seen.width; ++x) {
        const Picture::Pixel& expected =
            picture.At(std::clamp(x - g, 0, picture.width - 1), std::clamp(y - g, 0, picture.height - 1));
        ASSERT_EQ(seen.At(x, y), expected) << "at " << x << "," << y << " of " << picture.width << "x"
                                           << picture.height << " at " << place.x << "," << place.y;
      }
    }
  }

  // The sheet's pixels there, as the device holds them.
  Picture Read(const TextureSheet& sheet, const SDL_Rect& area) const {
    SDL_Texture* const target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, sheet.Native());
    Picture picture(area.w, area.h);
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(),
                         area.w * int(sizeof(Picture::Pixel)));
    SDL_SetRenderTarget(renderer, target);
    return picture;
  }
};

// Each picture keeps its pixels, and its edges repeated round it, through every growth of the sheet.
TEST_F(TextureSheetTest, PicturesKeepTheirPixelsAndEdgesAsTheSheetGrows) {
  TextureSheet sheet(renderer, 2048);
  std::vector<std::pair<Picture, SDL_Rect>> added;
  for (const auto [width, height] : {std::pair(700, 500), {600, 900}, {1000, 300}, {90, 40}, {1400, 800}}) {
    Picture picture = Filled(width, height, uint8_t(added.size() * 40));
    const std::optional<SDL_Rect> place = sheet.Add(picture);
    ASSERT_TRUE(place) << width << "x" << height;
    added.emplace_back(std::move(picture), *place);
  }
  EXPECT_EQ(sheet.Size(), glm::ivec2(2048, 2048));
  EXPECT_EQ(sheet.TakeReplaced().size(), 2u);  // from 1024 by 1024, through 2048 by 1024

  for (const auto& [picture, place] : added) ExpectHeld(sheet, picture, place);
  // One that starts at its largest holds them all without a copy.
  TextureSheet whole(renderer, 2048, glm::ivec2(2048));
  for (const auto& [picture, place] : added) EXPECT_TRUE(whole.Add(picture));
  EXPECT_TRUE(whole.TakeReplaced().empty());
  EXPECT_EQ(whole.Size(), glm::ivec2(2048, 2048));
  // What no longer fits is refused, and the sheet stays as it was.
  EXPECT_FALSE(sheet.Add(Filled(1800, 1800, 0)));
  EXPECT_FALSE(sheet.Add(Filled(2100, 10, 0)));
  EXPECT_EQ(sheet.Size(), glm::ivec2(2048, 2048));
}

// The room of a picture that went goes to the next that fits in it, its gutter round it, and what is left of
// the room to those after; once the pieces of a room have gone, a picture of the whole room fits again. The
// pictures that stay keep their pixels, and the sheet neither grows nor is refused.
TEST_F(TextureSheetTest, TheRoomOfAPictureThatWentGoesToTheNext) {
  TextureSheet sheet(renderer, 1024, glm::ivec2(1024));
  std::vector<std::pair<Picture, SDL_Rect>> held;
  // Four rows of four, 252 by 252 with their gutters: the sheet is full.
  for (int i = 0; i < 16; ++i) {
    Picture picture = Filled(248, 248, uint8_t(i * 15));
    const std::optional<SDL_Rect> place = sheet.Add(picture);
    ASSERT_TRUE(place) << i;
    held.emplace_back(std::move(picture), *place);
  }
  ASSERT_FALSE(sheet.Add(Filled(100, 100, 0)));
  const SDL_Rect gone = held[5].second;
  sheet.Remove(gone);
  held.erase(held.begin() + 5);

  const int g = TextureSheet::gutter;
  const SDL_Rect room{gone.x - g, gone.y - g, gone.w + 2 * g, gone.h + 2 * g};
  const auto isInRoom = [&](const SDL_Rect& place) {
    return place.x - g >= room.x && place.y - g >= room.y && place.x + place.w + g <= room.x + room.w &&
           place.y + place.h + g <= room.y + room.h;
  };
  std::vector<std::pair<Picture, SDL_Rect>> pieces;
  for (const auto [width, height] : {std::pair(150, 90), {80, 140}, {90, 100}}) {
    Picture picture = Filled(width, height, uint8_t(200 + pieces.size() * 20));
    const std::optional<SDL_Rect> place = sheet.Add(picture);
    ASSERT_TRUE(place) << width << "x" << height;
    EXPECT_TRUE(isInRoom(*place)) << width << "x" << height << " at " << place->x << "," << place->y;
    pieces.emplace_back(std::move(picture), *place);
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      SDL_Rect a = pieces[i].second, b = pieces[j].second;
      a = {a.x - g, a.y - g, a.w + 2 * g, a.h + 2 * g};
      b = {b.x - g, b.y - g, b.w + 2 * g, b.h + 2 * g};
      EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << i << " and " << j;
    }
  }
  for (const auto& [picture, place] : pieces) ExpectHeld(sheet, picture, place);
  for (const auto& [picture, place] : held) ExpectHeld(sheet, picture, place);
  EXPECT_FALSE(sheet.Add(Filled(248, 248, 0)));

  for (const auto& [picture, place] : pieces) sheet.Remove(place);
  const Picture whole = Filled(248, 248, 7);
  const std::optional<SDL_Rect> place = sheet.Add(whole);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->x, gone.x);
  EXPECT_EQ(place->y, gone.y);
  ExpectHeld(sheet, whole, *place);
  for (const auto& [picture, place] : held) ExpectHeld(sheet, picture, place);
  EXPECT_EQ(sheet.Size(), glm::ivec2(1024));
  EXPECT_TRUE(sheet.TakeReplaced().empty());
}

}  // namespace
