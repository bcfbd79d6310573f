#include <sched.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/FrameTiming.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/FrameSlice.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/world/Billboard.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

// A black screen of ten by ten world units, with the origin in the middle.
class DrawingTest : public ScreenTest {
 protected:
  DrawingTest() { Screen::Resize(100, 100); }

  void BuildWorld(std::string_view nodes) {
    Build(fmt::format(R"(<Camera position="0 0 -10" layers="Default Top"/>{})", nodes));
  }

  // The frames, of those the recorder kept, in which a stretch of this name ran, in order.
  static std::vector<int> FramesWith(const FrameRecorder::Summary& summary, std::string_view stretch) {
    std::vector<int> frames;
    for (const FrameRecorder::Frame& frame : summary.longest) {
      if (std::ranges::count(frame.stretches, stretch, &FrameRecorder::Stretch::name))
        frames.push_back(frame.number);
    }
    std::ranges::sort(frames);
    return frames;
  }

  // The colours at these world points, each as one hexadecimal digit for red, green and blue.
  static std::string Seen(std::initializer_list<Vec2> points) {
    const Picture picture = Screen::Capture();
    std::vector<std::string> colors;
    for (const Vec2 point : points) {
      const auto [r, g, b, a] = picture.At(int(50 + point.x * 10), int(50 - point.y * 10));
      colors.push_back(fmt::format("{:x}{:x}{:x}", (r + 8) / 17, (g + 8) / 17, (b + 8) / 17));
    }
    return fmt::to_string(fmt::join(colors, " "));
  }

  // The pixels that the frame counted as drawn.
  static long long PixelsOf(const FrameRecorder::Frame& frame) {
    const auto known = std::ranges::find(frame.counts, "pixels", &std::pair<std::string, long long>::first);
    return known == frame.counts.end() ? 0 : known->second;
  }
  // From now on each frame draws the scene with a painter of its own into the layer that the screen's
  // capture reads, as a window draws it.
  void PaintEachFrame() {
    Loop::On(Phase::Draw).Subscribe(paintLifetime, [this] {
      Device& device = Device::Current();
      device.BeginFrame(Screen::Size());
      SDL_SetRenderTarget(device.Native(), device.LayerTexture(Device::Layer::Capture));
      scenePainter.Draw(device);
      SDL_SetRenderTarget(device.Native(), nullptr);
    });
  }
  // The pixels that the next frame draws.
  long long PixelsOfNextFrame() {
    FrameRecorder::Start(1);
    Step();
    const long long pixels = PixelsOf(FrameRecorder::Take().longest.at(0));
    FrameRecorder::Stop();
    return pixels;
  }
  ScenePainter scenePainter;
  Lifetime paintLifetime;

  // Steps a frame with the sprite "Front" moved along at height `y`, checks that the painter drew it as the
  // same scene drawn afresh, and gives the pixels that the frame drew.
  long long StepFront(float y, const Picture& drawn, std::string_view when) {
    Get<SpriteRenderer>("Front")->node->SetPosition({0.5f * float(frontSteps++ % 3), y, 0});
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    EXPECT_EQ(drawn.pixels, Screen::Capture().pixels) << when;
    return PixelsOf(summary.longest.at(0));
  }
  int frontSteps = 0;

  // Eight sprites of half strength across the screen, from that order on.
  static std::string Stack(int firstOrder) {
    std::string stack;
    for (int i = 0; i < 8; ++i)
      stack += fmt::format(R"(<SpriteRenderer plain="true" size="10" tint="#{:02x}{:02x}0080" order="{}"/>)",
                           32 * i, 255 - 32 * i, firstOrder + i);
    return stack;
  }
  // The sprite "Front" in front of it, and an opaque "Veil" across the screen over all.
  static constexpr const char* frontAndVeil =
      R"(<SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="20"/>
         <Canvas referenceSize="100"><Image name="Veil" size="100" tint="#000"/></Canvas>)";

  // A café area's page, twice as wide as a sheet, and a part of it wider than a sheet, which goes up as a
  // piece with a texture of its own.
  static std::string WidePage() { return Picture(2200, 1100).EncodePng(); }
  static inline const Rect widePart{Vec2(0, 0), Vec2(1100, 400)};

  // A picture of that name, as an atlas's page is named, asked to be decoded ahead.
  static std::shared_ptr<Texture> DecodedAhead(const std::string& png, std::string name) {
    auto texture = std::make_shared<Texture>(png);
    texture->name = std::move(name);
    Texture::DecodeAhead({texture});
    return texture;
  }

  // A hidden window's device, each of whose frames leaves a second to what is made ahead.
  void OpenWindow() {
    Device::Current();  // the display's driver, chosen
    window.emplace("", glm::ivec2(16, 16), 0);
    Loop::On(Phase::Draw).Subscribe(windowLifetime, [this] {
      window->BeginFrame(Screen::Size());
      // Left out while it is decoded.
      if (drawnInWindow) shownInWindow = window->Uploaded(*drawnInWindow, 0, false).texture;
      if (shownInWindow) drawnInWindow.reset();
      window->UseSpareTime(1);
    });
  }
  // Draws the picture in the window's frames until its texture is up, and gives that texture.
  SDL_Texture* DrawInWindow(std::shared_ptr<Texture> picture) {
    shownInWindow = nullptr;
    drawnInWindow = std::move(picture);
    for (int frame = 0; frame < 100 && drawnInWindow; ++frame) Step();
    EXPECT_TRUE(shownInWindow);
    return shownInWindow;
  }
  std::optional<Device> window;
  Lifetime windowLifetime;
  std::shared_ptr<Texture> drawnInWindow;
  SDL_Texture* shownInWindow = nullptr;
};

TEST_F(DrawingTest, OrdersByLayerThenOrderThenDepth) {
  const std::pair<const char*, const char*> winsOver[] = {
      {R"(sortingLayer="Top" order="-5")", R"(order="2000000000")"},
      {R"(order="70000" position="0 0 3")", R"(order="69999")"},
      {R"(position="0 0 -1")", ""},
      {"", R"(sortingLayer="Unseen")"},
  };
  BuildWorld("");
  for (const auto& [winner, loser] : winsOver) {
    const Ref<Node> pair = Build(fmt::format(
        R"(<SpriteRenderer plain="true" size="2" tint="#0f0" {}/><SpriteRenderer plain="true" size="2" tint="#f00" {}/>)",
        winner, loser));
    EXPECT_EQ(Seen({{0, 0}}), "0f0") << winner;
    pair->DestroyNow();
  }
}

TEST_F(DrawingTest, GroupsAndCameraCanvasesSortAsOneAmongSprites) {
  BuildWorld(R"(<SpriteRenderer plain="true" size="2" tint="#0f0" order="3"/>
                <Canvas mode="camera" order="2" referenceSize="100"><Image size="40" tint="#00f"/></Canvas>
                <SortingGroup order="1"><SpriteRenderer plain="true" size="6" tint="#f00" order="99"/></SortingGroup>)");
  EXPECT_EQ(Seen({{0, 0}, {1.5, 0}, {2.5, 0}, {4, 0}}), "0f0 00f f00 000");
}

TEST_F(DrawingTest, SpritesFlipAndTakeLooks) {
  Picture picture(20, 20);
  for (int i = 0; i < 400; ++i)
    picture.pixels[i] = i % 20 < 10 && i / 20 < 10 ? Picture::Pixel{255, 0, 0, 255} : Picture::Pixel{};
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Flag" order="1"/>)");
  const Ref<SpriteRenderer> flag = Get<SpriteRenderer>("Flag");
  flag->sprite = Sprite::FromImage(picture.EncodePng(), 5);
  EXPECT_EQ(Seen({{-1, 1}, {1, 1}, {-1, -1}}), "f00 00f 00f");
  flag->flipX = true;
  flag->look = Look::Additive;
  EXPECT_EQ(Seen({{-1, 1}, {1, 1}}), "00f f0f");
  flag->look = Look::Grey;
  EXPECT_EQ(Seen({{1, 1}}), "444");
  EXPECT_FALSE(Sprite::FromImage("<html>not found</html>"));
}

// A picture in memory, as one of the screen, draws as its file would: upright, in its colours, premultiplied.
// Two of them are not taken for copies of each other, though neither has a name or bytes: here the first is
// decoded ahead, whose decode a copy would share.
TEST_F(DrawingTest, APictureInMemoryDrawsAsItsFileWouldAndNotAsAnother) {
  const auto quarters = [](Picture::Pixel topLeft) {
    Picture picture(20, 20);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        picture.At(x, y) = x < 10 && y < 10     ? topLeft
                           : x >= 10 && y >= 10 ? Picture::Pixel{0, 0, 255, 255}
                                                : Picture::Pixel{0, 255, 0, 136};
      }
    }
    return picture;
  };
  BuildWorld(
      R"(<SpriteRenderer name="Left" position="-2.5 0"/><SpriteRenderer name="Right" position="2.5 0"/>)");
  const Ref<SpriteRenderer> left = Get<SpriteRenderer>("Left"), right = Get<SpriteRenderer>("Right");
  const std::vector<Vec2> points{{-3.75, 1.25}, {-1.25, 1.25}, {-1.25, -1.25}, {1.25, 1.25}, {3.75, -1.25}};
  const auto seen = [&] { return Seen({points[0], points[1], points[2], points[3], points[4]}); };
  left->sprite = Sprite::FromImage(quarters({255, 0, 0, 255}).EncodePng(), 4);
  right->sprite = Sprite::FromImage(quarters({255, 255, 0, 255}).EncodePng(), 4);
  const std::string fromFiles = seen();
  EXPECT_EQ(fromFiles, "f00 080 00f ff0 00f");

  left->sprite = Sprite::FromPicture(quarters({255, 0, 0, 255}), 4);
  right->sprite = Sprite::FromPicture(quarters({255, 255, 0, 255}), 4);
  ASSERT_TRUE(left->sprite && right->sprite);
  EXPECT_EQ(left->sprite->rect.Size(), Vec2(20, 20));
  Texture::DecodeAhead({left->sprite->texture});
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(seen(), fromFiles);
  EXPECT_FALSE(Sprite::FromPicture(Picture()));
}

// Half-transparent red, so that a picture that skipped premultiplying would show brighter.
// Quads of one texture are handed over together when nothing of another texture lies between them on the
// screen; where something does, the order stays as sorted.
TEST_F(DrawingTest, SpritesOfOneTextureShareADrawOnlyWhereNothingBetweenOverlapsThem) {
  Picture white(4, 4);
  for (Picture::Pixel& pixel : white.pixels) pixel = {255, 255, 255, 255};
  BuildWorld(R"(<SpriteRenderer name="Under" size="6" tint="#f00"/>
                <SpriteRenderer plain="true" size="4" tint="#0f0" order="1"/>
                <SpriteRenderer name="Over" size="2" tint="#f0f" order="2"/>
                <SpriteRenderer plain="true" size="1" tint="#00f" order="3" position="4 4"/>
                <SpriteRenderer name="Apart" size="1" tint="#ff0" order="4" position="-4 -4"/>
                <SpriteRenderer plain="true" size="1" tint="#0ff" order="5" position="-4 -4"/>)");
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(white.EncodePng(), 1);
  for (const char* name : {"Under", "Over", "Apart"}) Get<SpriteRenderer>(name)->sprite = sprite;
  EXPECT_EQ(Seen({{0, 0}, {1.5, 0}, {2.5, 0}, {4, 4}, {-4, -4}}), "f0f 0f0 f00 00f 0ff");
}

// The world's sprites of different atlases share the device's sheets. A sheet that grows while a frame is
// gathered leaves what was gathered before as it was: here the second picture grows it.
TEST_F(DrawingTest, SpritesOfManyAtlasesDrawAsEachOnItsOwnWouldThroughTheSheetsGrowth) {
  Screen::Resize(400, 400);
  // Of the left half or of the top half.
  const auto half = [](bool isLeft, Picture::Pixel color) {
    Picture picture(600, 600);
    for (int i = 0; i < 600 * 600; ++i) {
      if ((isLeft ? i % 600 : i / 600) < 300) picture.pixels[i] = color;
    }
    return Sprite::FromImage(picture.EncodePng(), 60);
  };
  BuildWorld(R"(<SpriteRenderer plain="true" size="10" tint="#00f"/>
                <SpriteRenderer name="Left" order="1"/><SpriteRenderer name="Right" order="2"/>
                <SpriteRenderer name="Small" order="3" position="2.5 -2.5" size="2"/>)");
  const std::shared_ptr<Sprite> left = half(true, {255, 0, 0, 255});
  Get<SpriteRenderer>("Left")->sprite = left;
  Get<SpriteRenderer>("Right")->sprite = half(false, {0, 255, 0, 255});
  Get<SpriteRenderer>("Small")->sprite = left;
  const Picture picture = Screen::Capture();
  std::vector<std::string> colors;
  for (const Vec2 point :
       {Vec2(-4, -4), Vec2(4, -4), Vec2(4, 4), Vec2(-4, 4), Vec2(2, -2.5), Vec2(3, -2.5)}) {
    const auto [r, g, b, a] = picture.At(int(200 + point.x * 40), int(200 - point.y * 40));
    colors.push_back(fmt::format("{:x}{:x}{:x}", (r + 8) / 17, (g + 8) / 17, (b + 8) / 17));
  }
  EXPECT_EQ(fmt::to_string(fmt::join(colors, " ")), "f00 00f 0f0 0f0 f00 00f");
}

// A sheet that nothing is drawn from any more leaves its texture to the next one, which draws only what is
// put on it: making a texture that large costs the software renderer more than a frame.
TEST_F(DrawingTest, ASheetThatWentLeavesItsTextureToTheNextSheet) {
  const auto filled = [](Picture::Pixel color) {
    Picture picture(40, 40);
    for (Picture::Pixel& pixel : picture.pixels) pixel = color;
    return Sprite::FromImage(picture.EncodePng(), 10);
  };
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Big" size="4" order="1"/>)");
  Device& device = Device::Current();
  std::shared_ptr<Sprite> red = filled({255, 0, 0, 255});
  Get<SpriteRenderer>("Big")->sprite = red;
  EXPECT_EQ(Seen({{-1, 1}, {3, -3}}), "f00 00f");
  SDL_Texture* const sheet = device.Uploaded(*red->texture, 0, false, true).texture;
  ASSERT_NE(sheet, nullptr);
  Get<SpriteRenderer>("Big")->sprite = nullptr;
  red.reset();
  EXPECT_EQ(Seen({{-1, 1}}), "00f");
  const std::shared_ptr<Sprite> green = filled({0, 255, 0, 255});
  Get<SpriteRenderer>("Big")->sprite = green;
  EXPECT_EQ(Seen({{-1, 1}, {-1.9, 1.9}, {3, -3}}), "0f0 0f0 00f");
  EXPECT_EQ(device.Uploaded(*green->texture, 0, false, true).texture, sheet);
}

// A frame that fills a sheet finds the next one made ahead: making a texture of a sheet's size costs the
// software renderer a few milliseconds, and one large enough for many pictures far more than a frame. Once
// the world is on sheets, the device keeps some made ahead, one a frame.
TEST_F(DrawingTest, AFrameThatFillsASheetFindsTheNextOneMadeAhead) {
  const std::string png = Picture(1000, 1000).EncodePng();
  Device& device = Device::Current();
  std::vector<std::shared_ptr<Sprite>> sprites{Sprite::FromImage(png, 10)};
  std::set<SDL_Texture*> sheets;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    device.BeginFrame(Screen::Size());
    sheets.insert(device.Uploaded(*sprites.back()->texture, 0, false, true).texture);
  });
  Step(10);
  FrameRecorder::Start(100);
  for (int frame = 0; frame < 17; ++frame) {
    sprites.push_back(Sprite::FromImage(png, 10));
    Step();
  }
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_GE(sheets.size(), 2u);
  EXPECT_FALSE(sheets.contains(nullptr));
  ASSERT_EQ(summary.longest.size(), 17u);
  for (const FrameRecorder::Frame& frame : summary.longest) {
    EXPECT_THAT(
        frame.stretches,
        testing::Not(testing::Contains(testing::Field(&FrameRecorder::Stretch::name, "make a sheet"))))
        << "frame " << frame.number;
  }
}

// A hidden window's device that draws its pictures in every frame, each frame first taking 12 ms of wall time
// while `isLong`: past the share of a frame that the work that can wait may take.
struct DriverChosen {
  DriverChosen() { Device::Current(); }
};
struct FramesDrawing : DriverChosen {
  FramesDrawing() {
    CountWallTimeInFrames(true);
    Loop::On(Phase::Draw).Subscribe(lifetime, [this] {
      if (isLong) std::this_thread::sleep_for(std::chrono::milliseconds(12));
      device.BeginFrame(Screen::Size());
      for (const auto& picture : pictures) device.Uploaded(*picture, 0, false);
    });
  }
  FramesDrawing(const FramesDrawing&) = delete;
  FramesDrawing& operator=(const FramesDrawing&) = delete;
  ~FramesDrawing() { CountWallTimeInFrames(false); }

  Device device{"", {16, 16}, SDL_WINDOW_HIDDEN};  // once the display's driver is chosen
  std::vector<std::shared_ptr<Texture>> pictures;
  bool isLong = false;

 private:
  Lifetime lifetime;
};

// The textures of pictures that went are freed a few a frame, in what each frame leaves: none in one whose
// work so far has taken it past the share of work that can wait, as a curtain's read ahead does, unless they
// have waited for that for many frames already. The café's textures, freed beside a level's read ahead, took
// a frame's main thread 1.5 to 9.4 ms.
TEST_F(DrawingTest, TexturesThatWentAreFreedInWhatTheirFramesLeave) {
  const std::string png = Picture(600, 600).EncodePng();
  FramesDrawing frames;
  Device& device = frames.device;
  auto& pictures = frames.pictures;
  bool& isLong = frames.isLong;
  for (int i = 0; i < 8; ++i) pictures.push_back(std::make_shared<Texture>(png));
  Step();
  pictures.clear();
  isLong = true;
  Step(3);
  EXPECT_EQ(device.TexturesGoing(), 8u) << "freed in frames already past their share";
  isLong = false;
  for (int frame = 0; frame < 20 && device.TexturesGoing() > 0; ++frame) Step();
  EXPECT_EQ(device.TexturesGoing(), 0u);

  // However long every frame is, none waits for ever.
  for (int i = 0; i < 2; ++i) pictures.push_back(std::make_shared<Texture>(png));
  Step();
  pictures.clear();
  isLong = true;
  Step(20);
  EXPECT_LT(device.TexturesGoing(), 2u);
}

// What the device holds is counted by what holds it, as a picture's texture goes up, goes and is freed: a
// long session's resident memory is told apart by these.
TEST_F(DrawingTest, TexturesHeldAreCountedByWhatHoldsThem) {
  const std::string png = Picture(600, 400).EncodePng();
  FramesDrawing frames;
  Device& device = frames.device;
  auto& pictures = frames.pictures;
  bool& isLong = frames.isLong;
  pictures = {std::make_shared<Texture>(png), std::make_shared<Texture>(png)};
  Step();
  constexpr size_t bytes = 600 * 400 * sizeof(Picture::Pixel);
  const TexturesHeld up = device.Held();
  EXPECT_EQ(up.pictures, 2 * bytes);
  EXPECT_EQ(up.going, 0u);
  EXPECT_EQ(up.Textures(), up.pictures + up.sheets + up.spareSheets + up.layers + up.glyphs + up.madeAhead);
  pictures.pop_back();
  isLong = true;
  Step();
  EXPECT_EQ(device.Held().pictures, bytes);
  EXPECT_EQ(device.Held().going, bytes);
  isLong = false;
  for (int frame = 0; frame < 20 && device.TexturesGoing() > 0; ++frame) Step();
  EXPECT_EQ(device.Held().going, 0u);
  EXPECT_EQ(device.Held().Textures(), up.Textures() - bytes);

  // A shared picture goes onto a sheet, which it covers in part.
  const auto shared = std::make_shared<Texture>(Picture(100, 50).EncodePng());
  device.Uploaded(*shared, 0, false, true);
  const TexturesHeld sheeted = device.Held();
  EXPECT_EQ(sheeted.sheetCount, 1u);
  EXPECT_EQ(sheeted.onSheets, 100 * 50 * sizeof(Picture::Pixel));
  EXPECT_GT(sheeted.sheets, sheeted.onSheets);
  EXPECT_EQ(sheeted.pictures, bytes);
}

// A window's device makes its sheets ahead in what a frame leaves of its sixtieth of a second, one a frame
// and no more than it keeps, rather than at the start of every frame, which made the long first frames of the
// start longer still; and only in paced frames, for the start's frames back to back have none to spare.
TEST_F(DrawingTest, SheetsAreMadeAheadInTimeThatAPacedFrameLeavesSpare) {
  Device::Current();  // the display's driver, chosen
  Device device("", {16, 16}, SDL_WINDOW_HIDDEN);
  constexpr size_t unpaced = 3;
  std::vector<double> spare = {1, 1, 1, 0, 0.0001, 1};
  spare.resize(19, 1);
  size_t frame = 0;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    Application::SetFramesPaced(frame >= unpaced);
    device.BeginFrame(Screen::Size());
    device.UseSpareTime(spare[frame++]);
  });
  FrameRecorder::Start(100);
  Step(int(spare.size()));
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  std::vector<int> made;
  for (const FrameRecorder::Frame& recorded : summary.longest) {
    const auto sheets =
        std::ranges::count(recorded.stretches, "make a sheet ahead", &FrameRecorder::Stretch::name);
    for (int i = 0; i < sheets; ++i) made.push_back(recorded.number);
  }
  std::ranges::sort(made);
  EXPECT_EQ(made, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13}));
}

// A window makes the texture of a picture larger than a sheet that was asked for ahead in what a frame leaves
// spare, and the frame that first draws it only copies it in. Where the frames leave too little, a load that
// waits for it behind its curtain waits no more after a quarter of a second, though it is still left to make,
// and it is made in the first frame that has room for it, however long it waited: one made in a frame without
// holds that frame past its sixtieth. What a load that is done asked, and is not made yet, is not made.
TEST_F(DrawingTest, ALargePicturesTextureIsMadeAheadOnlyInAFrameWithRoomForIt) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(1100, 1000).EncodePng();
  const auto first = std::make_shared<Texture>(png), second = std::make_shared<Texture>(png),
             third = std::make_shared<Texture>(png);
  Texture::DecodeAhead({first, second});
  double spare = 1;
  const Texture* drawn = nullptr;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (drawn) window.Uploaded(*drawn, 0, false);
    window.UseSpareTime(spare);
  });
  FrameRecorder::Start(100);
  Texture::TexturesAhead load;
  load.AskDrawnWhole(first);
  Step();
  EXPECT_FALSE(load.IsMaking());
  drawn = first.get();
  Step();
  spare = 0;
  load.AskDrawnWhole(second);
  load.AskDrawnWhole(first);
  Step(14);
  EXPECT_TRUE(load.IsMaking());
  Step(2);
  EXPECT_FALSE(load.IsMaking());
  EXPECT_TRUE(load.IsLeft());
  std::optional<Texture::TexturesAhead> done(std::in_place);
  done->AskDrawnWhole(third);
  done.reset();
  spare = 1;
  Step(2);
  EXPECT_FALSE(load.IsLeft());
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  const int begun = summary.longest.empty()
                        ? 0
                        : std::ranges::min(summary.longest, {}, &FrameRecorder::Frame::number).number;
  EXPECT_EQ(FramesWith(summary, "make a texture ahead"), (std::vector<int>{begun, begun + 18}));
  EXPECT_EQ(FramesWith(summary, "copy into a texture"), (std::vector<int>{begun + 1}));
  EXPECT_THAT(FramesWith(summary, "make a texture"), testing::IsEmpty());
}

// A picture whose texture was made ahead for one ask gets no other when a later one asks for it again, as a
// level's load asks for the background whose texture the café had made: it would cost the frame that makes
// it, and the frame that lets the one not drawn go.
TEST_F(DrawingTest, APictureWhoseTextureWasMadeAheadGetsNoOtherWhenAskedAgain) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto background = std::make_shared<Texture>(Picture(1100, 1000).EncodePng());
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    window.UseSpareTime(1);
  });
  FrameRecorder::Start(100);
  Texture::TexturesAhead cafe;
  cafe.KeepUntilDrawn();
  cafe.AskDrawnWhole(background);
  Step(2);
  Texture::TexturesAhead load;
  load.AskDrawnWhole(background);
  Step(2);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_FALSE(load.IsMaking());
  long made = 0;
  for (const FrameRecorder::Frame& frame : summary.longest)
    made += std::ranges::count(frame.stretches, "make a texture ahead", &FrameRecorder::Stretch::name);
  EXPECT_EQ(made, 1);
}

// A picture that a window draws whole has its grey at that size made meanwhile on the decoder's thread, as a
// button's once it is tapped, and the frame that greys it only copies it in, though the picture was asked
// ahead again meanwhile; but not one larger than a sheet, whose grey would hold as much memory again.
TEST_F(DrawingTest, APictureThatAWindowDrawsWholeHasItsGreyMadeMeanwhile) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto button = DecodedAhead(Picture(300, 200).EncodePng(), "buttons#1");
  const auto page = DecodedAhead(Picture(1100, 1000).EncodePng(), "pieces#1");
  const auto decoded = [] {
    for (int i = 0; i < 1000 && Texture::IsDecodingAhead(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  decoded();
  bool grey = false;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    window.Uploaded(*button, 0, grey);
    window.Uploaded(*page, 0, grey);
  });
  Step(2);
  decoded();
  // As the café asks again for the title's pictures, which it draws too.
  Texture::DecodeAhead({button});
  grey = true;
  FrameRecorder::Start(10);
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  std::vector<std::string> greyed;
  for (const FrameRecorder::Frame& frame : summary.longest) {
    for (size_t i = 0; i + 1 < frame.stretches.size(); ++i) {
      if (frame.stretches[i].name == "grey a picture") greyed.push_back(frame.stretches[i + 1].name);
    }
  }
  EXPECT_THAT(greyed, testing::ElementsAre("pieces#1"));
}

// The textures of pictures larger than a sheet are made ahead one a frame, however much a frame leaves
// spare: the making costs more a pixel the larger the texture, and three in one frame took 10 ms of it.
TEST_F(DrawingTest, TexturesLargerThanASheetAreMadeAheadOneAFrame) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(1100, 1000).EncodePng();
  const auto first = std::make_shared<Texture>(png), second = std::make_shared<Texture>(png);
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    window.UseSpareTime(1);
  });
  Texture::TexturesAhead load;
  load.AskDrawnWhole(first);
  load.AskDrawnWhole(second);
  FrameRecorder::Start(10);
  Step(3);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_FALSE(load.IsMaking());
  std::vector<long> made;
  for (const FrameRecorder::Frame& frame : summary.longest) {
    const long count =
        std::ranges::count(frame.stretches, "make a texture ahead", &FrameRecorder::Stretch::name);
    if (count > 0) made.push_back(count);
  }
  EXPECT_THAT(made, testing::ElementsAre(1, 1));
}

// A picture larger than a sheet, drawn at a size that it is not up at and that nothing made its texture for,
// while it is up at another, is drawn from that one until what the frames leave spare has made its texture,
// and the frame that then draws it only copies it in: a level's page of blocks, drawn halved as its board
// came in and then whole, had its texture of 1692 by 1472 made in that frame, 7.4 to 10.5 ms. Where no frame
// has room for it, half a second on, it is made in the frame that draws it, as before.
TEST_F(DrawingTest, ALargePictureFirstDrawnAtANewSizeStandsInFromAnotherWhileItsTextureIsMadeAhead) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  std::shared_ptr<const Texture> drawn;
  int level = 1;
  double spare = 0;
  std::vector<SDL_Texture*> drawnFrom;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (drawn) drawnFrom.push_back(window.Uploaded(*drawn, level, false).texture);
    window.UseSpareTime(spare);
  });
  // Up halved first, then drawn whole in frames without room, then in one with room.
  const auto play = [&](const std::string& png, int framesWithoutRoom) {
    drawn = DecodedAhead(png, "blocks#1");
    for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    level = 1;
    spare = 0;
    Step();
    drawnFrom.clear();
    level = 0;
    FrameRecorder::Start(100);
    Step(framesWithoutRoom);
    spare = 1;
    Step(2);
    FrameRecorder::Summary summary = FrameRecorder::Take();
    FrameRecorder::Stop();
    drawn.reset();
    Step();
    return summary;
  };
  const FrameRecorder::Summary stoodIn = play(Picture(1100, 1000).EncodePng(), 3);
  const int begun = std::ranges::min(stoodIn.longest, {}, &FrameRecorder::Frame::number).number;
  EXPECT_THAT(stoodIn.noted, testing::Contains(testing::Pair(
                                 "a picture drawn at another size while its texture is made ahead",
                                 testing::ElementsAre(begun, begun + 1, begun + 2, begun + 3))));
  EXPECT_EQ(FramesWith(stoodIn, "make a texture ahead"), (std::vector<int>{begun + 3}));
  EXPECT_EQ(FramesWith(stoodIn, "copy into a texture"), (std::vector<int>{begun + 4}));
  EXPECT_THAT(FramesWith(stoodIn, "make a texture"), testing::IsEmpty());
  ASSERT_EQ(drawnFrom.size(), 5u);
  EXPECT_EQ(drawnFrom[0], drawnFrom[3]);  // the halved one's texture
  EXPECT_NE(drawnFrom[3], drawnFrom[4]);

  // Of another size, which the texture made ahead for the first, gone with it, is not left to.
  const FrameRecorder::Summary withoutRoom = play(Picture(1200, 1000).EncodePng(), 31);
  const int later = std::ranges::min(withoutRoom.longest, {}, &FrameRecorder::Frame::number).number;
  EXPECT_EQ(FramesWith(withoutRoom, "make a texture"), (std::vector<int>{later + 30}));
  EXPECT_THAT(FramesWith(withoutRoom, "make a texture ahead"), testing::IsEmpty());

  // The half second counts the frames that draw it so, not those since the first: drawn whole for two, then
  // halved for longer, then whole again, it stands in again. Its texture is asked for only while a frame
  // draws it so: frames with room that draw it halved make none.
  drawn = DecodedAhead(Picture(1300, 1000).EncodePng(), "blocks#1");
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  spare = 0;
  level = 1;
  Step();
  FrameRecorder::Start(100);
  level = 0;
  Step(2);
  level = 1;
  spare = 1;
  Step(40);
  spare = 0;
  level = 0;
  Step();
  const FrameRecorder::Summary again = FrameRecorder::Take();
  FrameRecorder::Stop();
  const int first = std::ranges::min(again.longest, {}, &FrameRecorder::Frame::number).number;
  EXPECT_THAT(again.noted, testing::Contains(testing::Pair(
                               "a picture drawn at another size while its texture is made ahead",
                               testing::ElementsAre(first, first + 1, first + 42))));
  EXPECT_THAT(FramesWith(again, "make a texture"), testing::IsEmpty());
  EXPECT_THAT(FramesWith(again, "make a texture ahead"), testing::IsEmpty());
  drawn.reset();
  Step();
}

// A texture whose memory is new to the process, made ahead after another in its frame, goes only where the
// frame has room for twice what is guessed for it: such makes in one frame took up to twice their guesses
// together, and a level's page of 846 by 736, the fourth in its frame, took 5.7 ms where 3.0 were guessed and
// 4.5 left, its frame 17.0 ms. Frames with more and more to spare each ask for three such textures, a tenth
// more each, from 1 ms to a third of a second: however slow the machine, whose guesses are its own, some of
// them have room for a second.
TEST_F(DrawingTest, ATextureOfNewMemoryMadeAheadAfterAnotherNeedsRoomForTwiceItsGuess) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(600, 600).EncodePng();
  std::shared_ptr<const Texture> drawn = DecodedAhead(png, "signs#1");
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  double spare = 0;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (drawn) window.Uploaded(*drawn, 0, false);
    window.UseSpareTime(spare);
  });
  Step();  // up whole at full size, so that a picture of its name is asked so again
  drawn.reset();
  FrameRecorder::Start(100);
  for (int frame = 0; frame < 60; ++frame) {
    std::vector<std::shared_ptr<const Texture>> pictures;
    for (int i = 0; i < 3; ++i) {
      auto picture = std::make_shared<Texture>(png);
      picture->name = "signs#1";
      pictures.push_back(std::move(picture));
    }
    Texture::TexturesAhead load;
    load.Ask(pictures);
    spare = 0.001 * std::pow(1.1, frame);
    Step();
  }
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  int later = 0;
  for (const FrameRecorder::Frame& frame : summary.longest) {
    int made = 0;
    for (const std::string& noted : frame.noted) {
      double took = 0, guessed = 0, left = 0;
      if (std::sscanf(noted.c_str(),
                      "signs#1 texture made ahead, 600 by 600, %lf ms, guessed %lf of %lf left", &took,
                      &guessed, &left) != 3)
        continue;
      // Within what the note's rounding to a tenth of a millisecond leaves.
      if (made++ > 0) {
        ++later;
        EXPECT_GE(left + 0.1, 2 * guessed) << "frame " << frame.number << ": " << noted;
      }
    }
  }
  EXPECT_GT(later, 0);  // some frames had room for more than one
}

// A scene's pictures that no picture of their names went up before get no texture made ahead at a guess of
// their size, unless the scene's first frame draws them whole: each level made its board's atlas pages
// whole, 4.9 to 7.5 ms each, which the first levels never drew.
TEST_F(DrawingTest, APictureNeverDrawnGetsATextureMadeAheadOnlyWhereItIsDrawnWhole) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(1100, 1000).EncodePng();
  const auto page = DecodedAhead(png, "blocks#1"), background = DecodedAhead(png, "cafe#1");
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    window.UseSpareTime(1);
  });
  Texture::TexturesAhead load;
  load.Ask({page, background});
  load.AskDrawnWhole(background);
  FrameRecorder::Start(10);
  Step(3);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_FALSE(load.IsMaking());
  std::vector<std::string> made;
  for (const FrameRecorder::Frame& frame : summary.longest) {
    for (auto stretch = frame.stretches.begin(); stretch != frame.stretches.end(); ++stretch) {
      if (stretch->name == "make a texture ahead" && std::next(stretch) != frame.stretches.end())
        made.push_back(std::next(stretch)->name);
    }
  }
  EXPECT_THAT(made, testing::ElementsAre("cafe#1"));
}

// Behind a cover that hides all of a scene about to show, the frames ask for the textures of the pictures
// that they would put up, at the sizes and looks that they draw them at, and leave them out until those are
// made in their spare time; the frame that then draws them only copies them in. The café's first frame after
// Play made the texture of its signs at a size that no frame had drawn, 5.8 ms on an idle machine.
TEST_F(DrawingTest, WhatFramesBehindACoverWouldPutUpIsMadeAheadAtTheSizesDrawn) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  // Larger than a sheet at half its size, and a world's picture, greyed, which goes onto the sheets.
  const auto signs = DecodedAhead(Picture(2200, 2000).EncodePng(), "signs#1");
  const auto floor = DecodedAhead(Picture(100, 100).EncodePng(), "floor#1");
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  bool isDrawn = false;
  std::vector<bool> up;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (isDrawn)
      up = {bool(window.Uploaded(*signs, 1, false).texture),
            bool(window.Uploaded(*floor, 0, true, true).texture)};
    window.UseSpareTime(1);
  });
  Texture::TexturesAhead cover;
  cover.AskWhatIsDrawn();
  isDrawn = true;
  FrameRecorder::Start(1000);
  Step();
  EXPECT_THAT(up, testing::ElementsAre(false, false));
  for (int frame = 0; frame < 1000 && cover.IsMaking(); ++frame) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // for the decoder's grey
  }
  EXPECT_FALSE(cover.IsMaking());
  Step();
  EXPECT_THAT(up, testing::ElementsAre(true, true));
  cover.StopAskingWhatIsDrawn();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  std::vector<std::string> made;
  for (const FrameRecorder::Frame& frame : summary.longest) {
    for (auto stretch = frame.stretches.begin(); std::next(stretch) < frame.stretches.end(); ++stretch) {
      if (stretch->name == "make a texture ahead" || stretch->name == "put on a sheet ahead")
        made.push_back(stretch->name + " " + std::next(stretch)->name);
    }
  }
  EXPECT_THAT(made,
              testing::UnorderedElementsAre("make a texture ahead signs#1", "put on a sheet ahead floor#1"));
  for (const char* inFrame : {"make a texture", "grey a picture", "shrink a picture"})
    EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key(inFrame))));
}

// Two copies of one picture, as the pages that both the built-in content and an area's bundle hold, share one
// decode, whichever is drawn or asked for first: the café that came back after a level decoded a nice page of
// area 4 again for its visuals, beside the copy that its renderers draw, and left them out meanwhile. A page
// of the same name that differs, as the messy one, is decoded on its own.
TEST_F(DrawingTest, TwoCopiesOfOnePictureShareOneDecode) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(300, 200).EncodePng();
  const auto builtIn = DecodedAhead(png, "area4#2");
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto named = [](const std::string& bytes) {
    auto texture = std::make_shared<Texture>(bytes);
    texture->name = "area4#2";
    return texture;
  };
  const auto fromBundle = named(png), messy = named(Picture(300, 201).EncodePng());
  std::vector<bool> up;
  bool isDrawn = false;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (isDrawn) {
      up = {bool(window.Uploaded(*fromBundle, 1, false, true).texture),
            bool(window.Uploaded(*messy, 1, false, true).texture)};
    }
  });
  Step();
  isDrawn = true;
  Step();
  EXPECT_THAT(up, testing::ElementsAre(true, false)) << "the other page is left out while decoded";
  const auto asked = named(png);
  Texture::DecodeAhead({asked});
  EXPECT_FALSE(asked->IsBeingDecodedAhead());

  // The decode that the three copies share is counted once, and the other page's on its own.
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const TexturesHeld held = window.Held(true);
  std::vector<std::string> decodes;
  size_t messyBytes = 0;
  for (const TexturesHeld::Part& part : held.parts) {
    if (!part.what.starts_with("decode")) continue;
    decodes.push_back(part.what);
    if (part.height == 201) messyBytes = part.bytes;
  }
  EXPECT_THAT(decodes, testing::Contains(testing::HasSubstr("shared by 3 copies")).Times(3));
  EXPECT_GT(messyBytes, 0u);
  EXPECT_EQ(held.decodes, (300 * 200 + 150 * 100) * sizeof(Picture::Pixel) + messyBytes);
}

// A world's picture that is taller or wider than a sheet goes onto the sheets in pieces, however few its
// pixels: a level's page of 972 by 1036 had a texture of its own made in the frame that first drew it.
TEST_F(DrawingTest, AWorldPictureTallerThanASheetGoesOnInPieces) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto page = DecodedAhead(Picture(972, 1036).EncodePng(), "session#1");
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  bool isUp = false;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    isUp = window.Uploaded(*page, 0, false, true, Rect{Vec2(0), Vec2(100)}).texture;
  });
  FrameRecorder::Start(10);
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_TRUE(isUp);
  EXPECT_THAT(summary.stretchSeconds, testing::Contains(testing::Key("upload a piece to a sheet")));
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
}

// On the screen, a part of a picture larger than a sheet that fits on one goes onto it as a piece, while a
// larger part puts the picture up whole: a skin's thumbnail, a part of its café area's page, put the whole
// page up for the skin picker, a texture of 1920 by 1820 made in the frame.
TEST_F(DrawingTest, AScreensSmallPartOfALargePictureGoesOntoASheet) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto page = DecodedAhead(Picture(1920, 1820).EncodePng(), "area3#1");
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const auto widthOf = [](SDL_Texture* texture) {
    int width = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, nullptr);
    return width;
  };
  Rect part{Vec2(400, 300), Vec2(700, 560)};  // a thumbnail's
  int width = 0;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    width = widthOf(window.Uploaded(*page, 0, false, false, part).texture);
  });
  FrameRecorder::Start(10);
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_EQ(width, 1020) << "on a sheet";
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
  part = {Vec2(0), Vec2(1920, 1820)};  // a background's
  Step();
  EXPECT_EQ(width, 1920) << "whole";
}

// Pieces wider than a sheet, which have textures of their own, are made one a frame where frames are drawn
// one after another, the others left out meanwhile: a café area put up in pieces had two such textures made
// in one frame, 7.9 and 5.7 ms, a frame of 33.5 ms with the showing.
TEST_F(DrawingTest, PiecesWiderThanASheetHaveTheirTexturesMadeOneAFrame) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto area = std::make_shared<Texture>(Picture(2200, 1100).EncodePng());
  area->name = "area4#1";
  Texture::DecodeAhead({area}, false);
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::array parts{Rect{Vec2(0, 0), Vec2(1100, 400)}, Rect{Vec2(1100, 0), Vec2(2200, 400)}};
  bool isDrawing = false;
  std::vector<int> upEachFrame;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (!isDrawing) return;
    upEachFrame.push_back(int(std::ranges::count_if(
        parts, [&](const Rect& part) { return window.Uploaded(*area, 0, false, true, part).texture; })));
  });
  Step();  // frames drawn one after another from here
  isDrawing = true;
  FrameRecorder::Start(10);
  Step(3);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  const int begun = std::ranges::min(summary.longest, {}, &FrameRecorder::Frame::number).number;
  EXPECT_EQ(FramesWith(summary, "make a texture"), (std::vector<int>{begun, begun + 1}));
  EXPECT_EQ(upEachFrame, (std::vector<int>{1, 2, 2}));
}

// In a window, a piece with a texture of its own that went with its picture leaves that texture to the next
// piece of its size, which is only copied in: the café that came back after each level made its area's piece
// wider than a sheet anew, 4 to 8 ms of a frame.
TEST_F(DrawingTest, APieceThatWentLeavesItsTextureToTheNextOfItsSize) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = WidePage();
  std::shared_ptr<Texture> area;
  SDL_Texture* drawn = nullptr;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    drawn = area ? window.Uploaded(*area, 0, false, true, widePart).texture : nullptr;
  });
  // A frame that draws a new copy of the area, decoded first, and whether it made a texture.
  const auto drawsACopy = [&] {
    area = std::make_shared<Texture>(png);
    area->name = "area4#1";
    Texture::DecodeAhead({area}, false);
    for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    FrameRecorder::Start(10);
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    FrameRecorder::Stop();
    return !FramesWith(summary, "make a texture").empty();
  };
  Step();  // frames drawn one after another from here
  EXPECT_TRUE(drawsACopy());
  SDL_Texture* const went = drawn;
  ASSERT_TRUE(went);
  area.reset();
  Step();
  EXPECT_FALSE(drawsACopy());
  EXPECT_EQ(drawn, went);
}

// In a window, a picture asked ahead again gets textures made in spare time for the pieces with textures of
// their own that one of its name had, when none went that it could take: the café that came back after a
// level made its area's piece of 724 by 1354 in the frame, 6.5 ms.
TEST_F(DrawingTest, APictureAskedAheadAgainHasItsLargePiecesTexturesMadeAhead) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = WidePage();
  std::shared_ptr<Texture> area;
  bool isDrawn = true;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (area && isDrawn) window.Uploaded(*area, 0, false, true, widePart);
    window.UseSpareTime(1);
  });
  const auto copyOf = [&](std::string name) {
    area = DecodedAhead(png, std::move(name));
    for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  // The stretches of the next frame.
  const auto nextFrame = [&] {
    FrameRecorder::Start(10);
    Step();
    FrameRecorder::Summary summary = FrameRecorder::Take();
    FrameRecorder::Stop();
    return summary.stretchSeconds;
  };
  Step();  // frames drawn one after another from here
  copyOf("area4#1");
  EXPECT_THAT(nextFrame(), testing::Contains(testing::Key("make a texture")));
  // Another picture's piece of that size takes the texture that the first one's left, and keeps it.
  copyOf("area5#1");
  Step();
  const std::shared_ptr<Texture> other = area;
  copyOf("area4#1");
  isDrawn = false;
  Texture::TexturesAhead load;
  load.AskPieces({area});
  EXPECT_THAT(nextFrame(), testing::Contains(testing::Key("make a texture ahead")));
  EXPECT_FALSE(load.IsMaking());
  isDrawn = true;
  EXPECT_THAT(nextFrame(), testing::Not(testing::Contains(testing::Key("make a texture"))));
}

// Work that can wait shares one account of the frame: a texture made ahead does not go in a frame whose
// time a routine's slices have spent, however much the frame seems to leave, but in the next that has time.
// A level's read ahead of templates took 7.3 ms of the frame in which one was made for 4.2 ms, 18.6 ms in
// all on an idle machine.
TEST_F(DrawingTest, ATextureMadeAheadWaitsForAFrameThatWorkInSlicesHasNotSpent) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto background = DecodedAhead(Picture(1100, 1000).EncodePng(), "cafe#1");
  CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  FrameSlice readAhead(0.008);
  bool isReadingAhead = true;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    if (isReadingAhead) readAhead.Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
    window.BeginFrame(Screen::Size());
    window.UseSpareTime(1);
  });
  Texture::TexturesAhead load;
  load.AskDrawnWhole(background);
  FrameRecorder::Start(10);
  Step(2);
  EXPECT_TRUE(load.IsMaking());
  isReadingAhead = false;
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_FALSE(load.IsMaking());
  std::vector<int> made;
  for (const FrameRecorder::Frame& frame : summary.longest) {
    if (std::ranges::count(frame.stretches, "make a texture ahead", &FrameRecorder::Stretch::name))
      made.push_back(frame.number);
  }
  const int begun = std::ranges::min(summary.longest, {}, &FrameRecorder::Frame::number).number;
  EXPECT_THAT(made, testing::ElementsAre(begun + 2));
}

// A picture that is not waited for, as the world's, which go onto the sheets in pieces, gets no texture of
// its own made ahead for being larger than a sheet: the café's, asked for the sheets, had textures of 8 to
// 15 ms made under the title that nothing drew.
TEST_F(DrawingTest, APictureNotWaitedForGetsNoTextureMadeAheadForItsSize) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto world = std::make_shared<Texture>(Picture(1100, 1000).EncodePng());
  Texture::DecodeAhead({world}, false);
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    window.UseSpareTime(1);
  });
  Texture::TexturesAhead load;
  load.AskDrawnWhole(world);
  FrameRecorder::Start(10);
  Step(2);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_FALSE(load.IsMaking());
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture ahead"))));
}

// A texture made ahead goes as soon as nothing will draw from it: once its picture has gone, or has gone up
// at another size where its own was a guess, as the whole and the halved of a picture larger than a sheet
// are. Kept, a level's unused ones held 18 to 34 MB through the level's first ten seconds. A picture of the
// same size drawn later, which nothing asked ahead, then makes its own texture.
TEST_F(DrawingTest, ATextureMadeAheadThatNothingWillDrawGoesAtOnce) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(2200, 2200).EncodePng();
  std::shared_ptr<const Texture> halved = std::make_shared<Texture>(png),
                                 gone = std::make_shared<Texture>(png);
  Texture::DecodeAhead({halved, gone});
  std::vector<std::pair<const Texture*, int>> drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    for (const auto& [texture, level] : std::exchange(drawn, {})) window.Uploaded(*texture, level, false);
    window.UseSpareTime(1);
  });
  Texture::TexturesAhead load;
  for (const auto& picture : {halved, gone}) {
    for (const int level : {0, 1}) load.AskDrawnWhole(picture, level);
  }
  Step(4);
  ASSERT_FALSE(load.IsMaking()) << "both sizes of both are made, one a frame";
  // The decoder lets go of what it decoded once done.
  for (int i = 0; i < 1000 && Texture::IsDecodingAhead(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Drawn at half its size, the picture does not want its whole one; the other goes unseen.
  drawn = {{halved.get(), 1}};
  gone.reset();
  Step();
  const auto later = std::make_shared<Texture>(png), another = std::make_shared<Texture>(png);
  Texture::DecodeAhead({later, another});
  FrameRecorder::Start(10);
  for (const auto& [picture, level] : {std::pair(later, 0), std::pair(another, 1)}) {
    drawn = {{picture.get(), level}};
    Step();
  }
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_EQ(summary.longest.size(), 2u);
  for (const FrameRecorder::Frame& frame : summary.longest) {
    EXPECT_EQ(std::ranges::count(frame.stretches, "make a texture", &FrameRecorder::Stretch::name), 1)
        << "frame " << frame.number;
  }
}

// A scene's pictures that grow into view at its first showing, as the curtain's hints do before the first
// level, have their textures made ahead at every size that the painter draws them at, kept until they are
// drawn however long the café waits, and shrunk by the decoder: the first level's curtain made the texture
// of its pieces' page, 1544 by 1336, in the frame that drew its hint at full size, 5.6 to 9.0 ms.
TEST_F(DrawingTest, PicturesThatGrowIntoViewHaveEverySizeMadeAheadUntilTheyAreDrawn) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto hint = std::make_shared<Texture>(Picture(1544, 1336).EncodePng());
  const auto shownOnce = std::make_shared<Texture>(Picture(400, 300).EncodePng());
  const auto upBefore = std::make_shared<Texture>(Picture(800, 648).EncodePng());
  hint->name = "pieces#1";
  shownOnce->name = "tutorial#1";
  upBefore->name = "shapes#1";
  Texture::DecodeAhead({hint, shownOnce, upBefore}, true, true);  // as the curtain's are, until drawn
  std::vector<std::pair<const Texture*, int>> drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    for (const auto& [texture, level] : drawn) window.Uploaded(*texture, level, false);
    window.UseSpareTime(1);
  });
  const auto decoded = [] {
    for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  const auto named = [](const FrameRecorder::Summary& summary, std::string_view stretch) {
    std::vector<std::string> names;
    for (const FrameRecorder::Frame& frame : summary.longest) {
      for (auto at = frame.stretches.begin(); at != frame.stretches.end(); ++at) {
        if (at->name != stretch) continue;
        // A texture made in the frame is named by the upload round it.
        const auto name = stretch == "make a texture" ? std::prev(at, 1) : std::next(at);
        names.push_back(name->name);
      }
    }
    return names;
  };
  decoded();
  // One is up at its smallest already, as the title's shapes are.
  drawn = {{upBefore.get(), 2}};
  Step();
  drawn.clear();
  Texture::TexturesAhead curtain;
  curtain.AskAtEverySize({hint, shownOnce, upBefore});
  FrameRecorder::Start(10);
  Step(4);
  FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_THAT(named(summary, "make a texture ahead"),
              testing::UnorderedElementsAre("pieces#1", "pieces#1", "pieces#1", "tutorial#1", "tutorial#1",
                                            "tutorial#1", "shapes#1", "shapes#1"));
  // The café before the first level, for longer than a texture made ahead is kept otherwise.
  Step(700);
  decoded();
  FrameRecorder::Start(10);
  for (const int level : {2, 1, 0}) {
    drawn = {{hint.get(), level}};
    Step();
  }
  // Its decode has gone once drawn: what is up stands in while it is decoded again.
  drawn = {{upBefore.get(), 0}};
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    decoded();
  }
  summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_THAT(named(summary, "copy into a texture"), testing::SizeIs(4));
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("shrink a picture"))));
  // Drawn at one size, a picture's others go after the usual while, as they would without it.
  drawn = {{shownOnce.get(), 2}};
  Step();
  drawn.clear();
  Step(700);
  FrameRecorder::Start(10);
  drawn = {{shownOnce.get(), 0}};
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    decoded();
  }
  summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_THAT(named(summary, "make a texture"), testing::ElementsAre("tutorial#1"));
}

// What a scene waits for is made before what is held until drawn, however much of that was asked first: the
// café's frames behind the fade after Play left their pictures out four frames longer behind the curtain's.
TEST_F(DrawingTest, WhatAScenesFramesWaitForIsMadeBeforeWhatIsHeldUntilDrawn) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto hint = DecodedAhead(Picture(1544, 1336).EncodePng(), "pieces#1");
  const auto background = DecodedAhead(Picture(1100, 1000).EncodePng(), "cafe#1");
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    window.UseSpareTime(1);
  });
  Texture::TexturesAhead curtain, scene;
  curtain.AskAtEverySize({hint});
  scene.AskDrawnWhole(background);
  FrameRecorder::Start(10);
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_FALSE(scene.IsMaking());
  std::vector<std::string> made;
  for (const FrameRecorder::Frame& frame : summary.longest) {
    for (auto at = frame.stretches.begin(); std::next(at) < frame.stretches.end(); ++at) {
      if (at->name == "make a texture ahead") made.push_back(std::next(at)->name);
    }
  }
  EXPECT_THAT(made, testing::ElementsAre("cafe#1"));
}

// A level keeps the textures made ahead for its pictures for as long as it keeps the pictures: its popups
// show minutes after its start, and the page of the win's popup, 972 by 1036, had its texture made in the
// frame that showed it, 3.3 to 3.6 ms, where the one made ahead had gone after ten seconds.
TEST_F(DrawingTest, ALevelKeepsTheTexturesMadeAheadForItsPicturesWhileItKeepsThem) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(972, 1036).EncodePng();
  std::shared_ptr<Texture> page = DecodedAhead(png, "session#1");
  const Texture* drawn = page.get();
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (drawn) window.Uploaded(*drawn, 0, false);
    window.UseSpareTime(1);
  });
  Step();
  drawn = nullptr;
  // The next level's copy of the page, read ahead and kept, as a level's pictures are.
  page = DecodedAhead(png, "session#1");
  Texture::Keep({page});
  {
    Texture::TexturesAhead load;
    load.Ask({page});
    Step(2);
    EXPECT_FALSE(load.IsMaking());
  }
  Step(1200);
  // Listed with what holds it.
  EXPECT_THAT(
      window.Held(true).parts,
      testing::Contains(testing::AllOf(
          testing::Field(&TexturesHeld::Part::name, "session#1"),
          testing::Field(&TexturesHeld::Part::what, "made ahead, at full size, held for the scene"))));
  FrameRecorder::Start(10);
  drawn = page.get();
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_THAT(summary.stretchSeconds, testing::Contains(testing::Key("copy into a texture")));
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
  Texture::StopKeeping({page});
}

// A large picture that a load asked for ahead, whose frames had no room for its texture before the load
// went, leaves the texture that its first draw made to the next of its size once it goes, as one made ahead
// does: a level's background was made so in the frame that began each level, 7.4 to 9.8 ms on two loaded
// cores.
TEST_F(DrawingTest, ALargePictureAskedAheadThatNoFrameHadRoomForLeavesItsTextureToTheNext) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(1100, 1000).EncodePng();
  std::shared_ptr<const Texture> drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (drawn) window.Uploaded(*drawn, 0, false);
    window.UseSpareTime(0);
  });
  const auto texturesMadeInFrame = [&](const std::shared_ptr<const Texture>& picture) {
    // Decoded before the load's frames: on one core, with the decoder yet to run, the first picture went only
    // after them, and its texture was left to none.
    Texture::DecodeAhead({picture});
    for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
      Texture::TexturesAhead load;
      load.AskDrawnWhole(picture);
      Step(2);
    }
    drawn = picture;
    FrameRecorder::Start(10);
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    FrameRecorder::Stop();
    drawn.reset();
    return std::ranges::count_if(summary.longest, [](const FrameRecorder::Frame& frame) {
      return std::ranges::count(frame.stretches, "make a texture", &FrameRecorder::Stretch::name) > 0;
    });
  };
  EXPECT_EQ(texturesMadeInFrame(std::make_shared<Texture>(png)), 1);
  EXPECT_EQ(texturesMadeInFrame(std::make_shared<Texture>(png)), 0);
}

// In a window, a picture larger than a sheet whose texture was made ahead, as a scene's are, leaves it when
// it goes to the next of its size, whether a scene asks for that one ahead or draws it first, for a while:
// making the texture of a level's background took 7 ms of a frame on an idle machine and 15 to 22 ms under
// load, each time a level began. One whose texture its first draw made leaves nothing: kept as well, those
// of a level held some 40 MB more through the café that came after it.
TEST_F(DrawingTest, ALargePictureThatWentLeavesItsTextureToTheNextOfItsSize) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(1100, 1000).EncodePng();
  std::vector<std::shared_ptr<const Texture>> drawn;
  std::vector<SDL_Texture*> textures;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    for (const std::shared_ptr<const Texture>& texture : std::exchange(drawn, {}))
      textures.push_back(window.Uploaded(*texture, 0, false).texture);
    window.UseSpareTime(1);
  });
  const auto made = [](const FrameRecorder::Summary& summary) {
    std::vector<long> counts;
    for (const std::string_view stretch : {"make a texture ahead", "make a texture"}) {
      counts.push_back(std::ranges::count_if(summary.longest, [&](const FrameRecorder::Frame& frame) {
        return std::ranges::count(frame.stretches, stretch, &FrameRecorder::Stretch::name) > 0;
      }));
    }
    return counts;
  };
  std::vector<std::shared_ptr<const Texture>> first = {std::make_shared<Texture>(png),
                                                       std::make_shared<Texture>(png)};
  const std::string otherPng = Picture(1200, 1000).EncodePng();
  std::shared_ptr<const Texture> other = std::make_shared<Texture>(otherPng);
  Texture::DecodeAhead({first[0], first[1], other});
  std::optional<Texture::TexturesAhead> ahead(std::in_place);
  for (const auto& picture : first) ahead->AskDrawnWhole(picture);
  Step(3);  // one a frame
  ahead.reset();
  drawn = {first[0], first[1], other};
  Step();
  ASSERT_EQ(textures.size(), 3u);
  textures.pop_back();
  first.clear();
  other.reset();
  Step();  // and all go
  std::shared_ptr<const Texture> asked = std::make_shared<Texture>(png),
                                 later = std::make_shared<Texture>(png),
                                 otherAgain = std::make_shared<Texture>(otherPng);
  Texture::DecodeAhead({asked, later, otherAgain});
  Texture::TexturesAhead load;
  load.AskDrawnWhole(asked);
  FrameRecorder::Start(10);
  Step();
  EXPECT_FALSE(load.IsMaking());
  drawn = {asked, later};
  Step();
  EXPECT_THAT(made(FrameRecorder::Take()), testing::ElementsAre(0, 0));
  ASSERT_EQ(textures.size(), 4u);
  EXPECT_THAT(std::vector(textures.begin() + 2, textures.end()),
              testing::UnorderedElementsAre(textures[0], textures[1]));
  drawn = {otherAgain};
  Step();
  EXPECT_THAT(made(FrameRecorder::Take()), testing::ElementsAre(0, 1)) << "the other left nothing";
  // Kept for a while only.
  asked.reset();
  later.reset();
  Step(3602);
  const auto last = std::make_shared<Texture>(png);
  Texture::DecodeAhead({last});
  drawn = {last};
  FrameRecorder::Take();
  Step();
  EXPECT_THAT(made(FrameRecorder::Take()), testing::ElementsAre(0, 1));
  FrameRecorder::Stop();
}

// In a window, a picture of a sheet's size at most and more than half of one, as the café's pages that its
// popups draw whole are, leaves its texture to the next of its size, however it was made: the café's pages of
// 1056 by 788 and 972 by 1036 had theirs made anew, 2.7 to 3.4 ms of a frame, when it came back after every
// level. A smaller one leaves nothing.
class SheetSizedSpareTest : public DrawingTest, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(SheetSizedSpareTest, APictureOfASheetsSizeThatWentLeavesItsTextureToTheNext) {
  const auto [side, isLeft] = GetParam();
  OpenWindow();
  const std::string png = Picture(side, 700).EncodePng();
  // Drawn first in a frame, which makes its texture; then, once it went, asked ahead again as a scene that
  // draws it comes.
  std::shared_ptr<Texture> first = DecodedAhead(png, "page#1");
  SDL_Texture* const went = DrawInWindow(first);
  first.reset();
  Step();
  std::shared_ptr<Texture> second = DecodedAhead(png, "page#1");
  Texture::TexturesAhead ahead;
  ahead.Ask({second});
  FrameRecorder::Start(10);
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  const long made = std::ranges::count_if(summary.longest, [&](const FrameRecorder::Frame& frame) {
    return std::ranges::count(frame.stretches, "make a texture ahead", &FrameRecorder::Stretch::name) > 0;
  });
  EXPECT_EQ(made, isLeft ? 0 : 1);
  SDL_Texture* const texture = DrawInWindow(second);
  if (isLeft) EXPECT_EQ(texture, went);
}

INSTANTIATE_TEST_SUITE_P(LargerOrSmallerThanHalfASheet, SheetSizedSpareTest,
                         testing::Values(std::pair(900, true), std::pair(700, false)));

// So does a texture of that size made ahead for a picture that then goes undrawn: the café's return had a
// level's end page of 1088 by 808 made ahead, at the size that the level had drawn it, from the one that the
// level left; the café never drew it, and once it went each next level's end made it anew, 3.1 to 3.6 ms.
TEST_F(DrawingTest, ATextureOfASheetsSizeMadeAheadThatWentUndrawnIsLeftToTheNextOfItsSize) {
  OpenWindow();
  const std::string png = Picture(900, 700).EncodePng();
  const SDL_Texture* const first = DrawInWindow(DecodedAhead(png, "page#1"));
  Step();
  FrameRecorder::Start(100);
  {
    const std::shared_ptr<Texture> undrawn = DecodedAhead(png, "page#1");
    Texture::TexturesAhead ahead;
    ahead.Ask({undrawn});
    Step();
    ASSERT_FALSE(ahead.IsLeft());
    // The decoder holds the picture until it is done with it.
    for (int i = 0; i < 1000 && Texture::IsDecodingAhead(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Step();
  const SDL_Texture* const texture = DrawInWindow(DecodedAhead(png, "page#1"));
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
  EXPECT_EQ(texture, first);
}

// A picture of a name that went up whole before, as a screen's icons do, gets the texture of the size and
// look at which it went up when a scene asks for it again, and only those, however large it is whole: the
// goals of a level drew pieces of its atlases, and the frame that built the level made their textures; and
// each level had the buttons' whole size made ahead, 3.6 to 5.5 ms of a frame, which only their half drew.
TEST_F(DrawingTest, APictureAskedAheadAgainHasTheTexturesOfTheSizesItWasDrawnAt) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(1100, 1000).EncodePng();
  const auto named = [&] { return DecodedAhead(png, "goals#1"); };
  std::shared_ptr<Texture> drawn = named();
  bool isDrawn = true;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (isDrawn) {
      window.Uploaded(*drawn, 1, false);
      window.Uploaded(*drawn, 2, true);
    }
    window.UseSpareTime(1);
  });
  Step(2);
  isDrawn = false;
  drawn = named();
  Texture::TexturesAhead load;
  load.Ask({drawn});
  FrameRecorder::Start(100);
  Step();
  EXPECT_FALSE(load.IsMaking());
  isDrawn = true;
  Step(2);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  long made = 0;
  for (const FrameRecorder::Frame& frame : summary.longest)
    made += std::ranges::count(frame.stretches, "make a texture ahead", &FrameRecorder::Stretch::name);
  EXPECT_EQ(made, 2);
  EXPECT_THAT(summary.stretchSeconds, testing::Contains(testing::Key("copy into a texture")));
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
}

// A picture drawn without until it is up, as the café's pages are, is asked again as before at a size and
// look drawn whole before only until a texture made ahead for it there goes undrawn, and again once a picture
// of its name is drawn whole so again; one that is waited for keeps its sizes. The skin picker drew the
// café's room pages whole, and each return of the café after it made their textures at those sizes, 7.5
// to 7.9 ms for the whole of one, which nothing drew.
TEST_F(DrawingTest, APictureNotWaitedForIsAskedAgainNoMoreAtASizeWhoseTextureMadeAheadWentUndrawn) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const auto decoded = [](const std::string& name, bool isWaitedFor) {
    auto texture = std::make_shared<Texture>(Picture(600, 500).EncodePng());
    texture->name = name;
    Texture::DecodeAhead({texture}, isWaitedFor);
    for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return texture;
  };
  std::shared_ptr<Texture> page, goals;
  std::vector<std::pair<const Texture*, int>> drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    for (const auto& [texture, level] : drawn) window.Uploaded(*texture, level, false);
    window.UseSpareTime(1);
  });
  // A scene that comes again, with new pictures of the same names, asks for them and draws them at those
  // sizes, for longer than a texture made ahead is kept otherwise; gives the names of those made ahead.
  const auto comeAgain = [&](const std::vector<std::pair<bool, int>>& levels) {
    drawn.clear();
    page = decoded("area0#1", false);
    goals = decoded("goals#1", true);
    FrameRecorder::Start(10);
    {
      Texture::TexturesAhead load;
      load.Ask({page, goals});
      Step();
      EXPECT_FALSE(load.IsMaking());
    }
    for (const auto& [isPage, level] : levels) drawn.emplace_back(isPage ? page.get() : goals.get(), level);
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    FrameRecorder::Stop();
    EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
    Step(700);
    std::multiset<std::string> made;
    for (const FrameRecorder::Frame& frame : summary.longest) {
      for (auto at = frame.stretches.begin(); std::next(at) < frame.stretches.end(); ++at) {
        if (at->name == "make a texture ahead") made.insert(std::next(at)->name);
      }
    }
    return made;
  };
  // Drawn whole at full size and halved, as the skin picker draws its pages.
  page = decoded("area0#1", false);
  goals = decoded("goals#1", true);
  drawn = {{page.get(), 0}, {page.get(), 1}, {goals.get(), 0}};
  Step(2);
  // The scene itself draws the page halved, and the other not at all.
  EXPECT_THAT(comeAgain({{true, 1}}), testing::UnorderedElementsAre("area0#1", "area0#1", "goals#1"));
  EXPECT_THAT(comeAgain({{true, 1}}), testing::UnorderedElementsAre("area0#1", "goals#1"));
  // Drawn whole at full size again, in a frame that makes its texture.
  drawn = {{page.get(), 0}};
  Step();
  EXPECT_THAT(comeAgain({}), testing::UnorderedElementsAre("area0#1", "area0#1", "goals#1"));
}

// Once a sheet's worth of pixels has gone onto the sheets in a frame of a window, a picture that is not
// waited for is left out until the next frame, as while it is decoded.
TEST_F(DrawingTest, PicturesNotWaitedForGoOntoTheSheetsASheetsWorthAFrame) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(1000, 600).EncodePng();
  const std::vector<std::shared_ptr<const Texture>> pages{
      std::make_shared<Texture>(png), std::make_shared<Texture>(png), std::make_shared<Texture>(png)};
  Texture::DecodeAhead(pages, false);
  for (int i = 0; i < 1000 && Texture::IsDecodingAhead(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Drawn from the second frame of a window, as a frame drawn on its own, a shot, shows what it asks for.
  std::vector<std::vector<bool>> shown;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    std::vector<bool>& frame = shown.emplace_back();
    if (shown.size() == 1) return;
    for (const auto& page : pages) frame.push_back(window.Uploaded(*page, 0, false, true).texture);
  });
  Step(3);
  EXPECT_THAT(shown, testing::ElementsAre(testing::IsEmpty(), testing::ElementsAre(true, true, false),
                                          testing::ElementsAre(true, true, true)));
}

// A picture of a name that went onto the sheets before, as the café's atlases do, is put on them again, at
// the size and look at which it went on, in what a frame leaves spare once a scene that comes again asks for
// it and its decode is at hand; its first draw then finds it there. The frame that built a café's area put a
// page of its atlas on a sheet in 4.4 to 6.0 ms on two cores under load.
TEST_F(DrawingTest, APictureOfANameThatWentOntoTheSheetsGoesOnAgainInSpareTimeWhenAskedAhead) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  const std::string png = Picture(300, 200).EncodePng();
  const auto named = [&] { return DecodedAhead(png, "area1#1"); };
  std::shared_ptr<Texture> drawn = named();
  bool isDrawn = true;
  double spare = 1;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    if (isDrawn) window.Uploaded(*drawn, 1, false, true);
    window.UseSpareTime(spare);
  });
  Step(2);
  isDrawn = false;
  drawn = named();
  for (int i = 0; i < 1000 && Texture::IsDecodingAhead(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Texture::TexturesAhead load;
  spare = 0;
  load.Ask({drawn});
  Step(20);
  EXPECT_TRUE(load.IsMaking()) << "frames without time to spare leave it to its first draw";
  spare = 1;
  FrameRecorder::Start(10);
  Step();
  EXPECT_FALSE(load.IsMaking());
  const FrameRecorder::Summary ahead = FrameRecorder::Take();
  isDrawn = true;
  Step();
  const FrameRecorder::Summary drawing = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_THAT(ahead.stretchSeconds, testing::Contains(testing::Key("put on a sheet ahead")));
  EXPECT_THAT(drawing.stretchSeconds, testing::Not(testing::Contains(testing::Key("upload to a sheet"))));
}

// Two pictures too large for a sheet, not waited for, that are first drawn in one frame: each goes up on its
// own, and making a texture that large costs the software renderer as much as making a sheet of its size, so
// the second waits for the next frame, as it would while being decoded.
TEST_F(DrawingTest, PicturesLargerThanASheetThatAreNotWaitedForGoUpOneAFrame) {
  const std::string png = Picture(1100, 1100).EncodePng();
  const std::shared_ptr<Sprite> first = Sprite::FromImage(png, 10), second = Sprite::FromImage(png, 10);
  Texture::DecodeAhead({first->texture, second->texture}, false);
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Device& device = Device::Current();
  std::vector<std::pair<bool, bool>> up;
  int frames = 0;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    device.BeginFrame(Screen::Size());
    if (frames++ > 0) {
      up.emplace_back(device.Uploaded(*first->texture, 0, false, true).texture,
                      device.Uploaded(*second->texture, 0, false, true).texture);
    }
  });
  Step(3);
  // In a frame drawn on its own, as a shot, both.
  const std::shared_ptr<Sprite> third = Sprite::FromImage(png, 10), fourth = Sprite::FromImage(png, 10);
  Texture::DecodeAhead({third->texture, fourth->texture}, false);
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  lifetime.End();
  Step(5);
  device.BeginFrame(Screen::Size());
  up.emplace_back(device.Uploaded(*third->texture, 0, false, true).texture,
                  device.Uploaded(*fourth->texture, 0, false, true).texture);
  EXPECT_THAT(up, testing::ElementsAre(std::pair(true, false), std::pair(true, true), std::pair(true, true)));
}

// A picture larger than a sheet that the world draws goes onto the sheets in pieces, one for each sprite
// drawn from it, once it is decoded: a texture of its own cost the software renderer 7 to 26 ms in the frame
// that first drew a café area or a level's board at full size. Each piece draws as the whole picture would.
TEST_F(DrawingTest, APictureLargerThanASheetThatTheWorldDrawsGoesOntoSheetsInPieces) {
  Screen::Resize(400, 400);
  Picture page(1300, 1300);
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x)
      page.At(x, y) = {uint8_t(x * 7 + y), uint8_t(y * 3), uint8_t(x ^ y), 255};
  }
  const auto texture = std::make_shared<Texture>(page.EncodePng());
  const auto part = [&](Rect rect) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pixelsPerUnit = 40;
    return sprite;
  };
  const std::shared_ptr<Sprite> near = part({{100, 100}, {300, 300}}),
                                far = part({{1050, 950}, {1250, 1150}});
  Texture::DecodeAhead({texture}, false);
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  BuildWorld(
      R"(<SpriteRenderer name="Near" position="-2.5 2.5"/><SpriteRenderer name="Far" position="2.5 2.5"/>
                <SpriteRenderer name="Turned" position="0 -2.5" rotation="20" scale="0.8"/>)");
  Get<SpriteRenderer>("Near")->sprite = near;
  Get<SpriteRenderer>("Far")->sprite = far;
  Get<SpriteRenderer>("Turned")->sprite = far;
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  FrameRecorder::Start();
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  ASSERT_EQ(summary.longest.size(), 1u);
  EXPECT_THAT(
      summary.longest[0].stretches,
      testing::Not(testing::Contains(testing::Field(&FrameRecorder::Stretch::name, "make a texture"))));
  // Texel for pixel, from two corners of the page.
  for (const auto& [screen, texel] : {std::pair(glm::ivec2(0, 0), glm::ivec2(100, 100)),
                                      std::pair(glm::ivec2(199, 199), glm::ivec2(299, 299)),
                                      std::pair(glm::ivec2(257, 31), glm::ivec2(1107, 981))}) {
    EXPECT_EQ(drawn.At(screen.x, screen.y), page.At(texel.x, texel.y)) << screen.x << " " << screen.y;
  }
  for (const std::shared_ptr<Sprite>& sprite : {near, far}) {
    int width = 0;
    SDL_QueryTexture(Device::Current().Uploaded(*texture, 0, false, true, sprite->rect).texture, nullptr,
                     nullptr, &width, nullptr);
    EXPECT_EQ(width, 1020) << "on a sheet";
  }
  // One taller than a sheet, a tree say, has a texture of its own size.
  glm::ivec2 size(0);
  SDL_QueryTexture(Device::Current().Uploaded(*texture, 0, false, true, {{600, 100}, {700, 1200}}).texture,
                   nullptr, nullptr, &size.x, &size.y);
  EXPECT_EQ(size, glm::ivec2(104, 1104));
  // Filtered too, the pieces draw what the whole picture, up as it was before, draws.
  const auto whole = std::make_shared<Texture>(texture->Bytes());
  Device::Current().Uploaded(*whole, 0, false, true);
  for (const char* name : {"Near", "Far", "Turned"}) Get<SpriteRenderer>(name)->sprite->texture = whole;
  const Picture inPieces = drawn;
  Step();
  int most = 0;
  for (size_t i = 0; i < drawn.pixels.size(); ++i) {
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(drawn.pixels[i][c] - inPieces.pixels[i][c]));
  }
  EXPECT_LE(most, 1);
}

// A picture is up once at each size and look: one up whole on a texture of its own draws what is asked of it
// shared, and its parts, and one up whole on a sheet draws what is asked of its own texture, with the same
// pixels. A level held its obstacles' page halved both on its own and on a sheet, and at full size on its own
// beside its pieces on the sheets, whose decode was kept for them.
TEST_F(DrawingTest, APictureIsUpOnceAtEachSizeAndLook) {
  Screen::Resize(400, 400);
  Device& device = Device::Current();
  const auto patterned = [](int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        picture.At(x, y) = {uint8_t(x * 7 + y), uint8_t(y * 3), uint8_t(x ^ y), uint8_t(128 + x % 128)};
    }
    return picture.EncodePng();
  };
  const std::string small = patterned(300, 200);
  const auto goals = std::make_shared<Texture>(small), board = std::make_shared<Texture>(small);
  const size_t picturesBefore = device.Held().pictures;
  const Device::Placement own = device.Uploaded(*goals, 1, false, false);
  const Device::Placement ownShared = device.Uploaded(*goals, 1, false, true);
  EXPECT_EQ(ownShared.texture, own.texture);
  EXPECT_EQ(ownShared.uv, own.uv);
  const Device::Placement onSheet = device.Uploaded(*board, 1, false, true);
  const Device::Placement sheetOwn = device.Uploaded(*board, 1, false, false);
  EXPECT_EQ(sheetOwn.texture, onSheet.texture);
  EXPECT_EQ(sheetOwn.uv, onSheet.uv);
  EXPECT_NE(onSheet.uv, unitRect);
  EXPECT_NE(device.Uploaded(*board, 1, true, false).texture, onSheet.texture) << "another look";
  EXPECT_EQ(device.Held().pictures - picturesBefore, (150 * 100 * 2) * sizeof(Picture::Pixel));

  // A world sprite draws the same from a texture of its own as from a sheet: texel for pixel where it is
  // upright, and within the filtering's rounding where it is turned.
  BuildWorld(R"(<SpriteRenderer name="Upright" position="-2.5 2.5"/>
                <SpriteRenderer name="Turned" position="1 -1" rotation="20" order="1"/>)");
  const auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::make_shared<Texture>(small);
  sprite->rect = {{0, 0}, {300, 200}};
  sprite->pixelsPerUnit = 40;
  const Ref<SpriteRenderer> upright = Get<SpriteRenderer>("Upright"), turned = Get<SpriteRenderer>("Turned");
  upright->sprite = turned->sprite = sprite;
  const auto drawn = [&](const Ref<SpriteRenderer>& shown) {
    upright->node->SetActive(shown == upright);
    turned->node->SetActive(shown == turned);
    return Screen::Capture();
  };
  const Picture uprightOnSheet = drawn(upright), turnedOnSheet = drawn(turned);
  sprite->texture = std::make_shared<Texture>(small);
  device.Uploaded(*sprite->texture, 0, false, false);
  EXPECT_EQ(drawn(upright).pixels, uprightOnSheet.pixels);
  const Picture turnedOwn = drawn(turned);
  int most = 0;
  for (size_t i = 0; i < turnedOwn.pixels.size(); ++i) {
    for (int c = 0; c < 4; ++c)
      most = std::max(most, std::abs(turnedOwn.pixels[i][c] - turnedOnSheet.pixels[i][c]));
  }
  EXPECT_LE(most, 1);
  EXPECT_THAT(device.Held(true).parts, testing::Not(testing::Contains(testing::Field(
                                           &TexturesHeld::Part::what, "up whole on a sheet, at full size"))));

  // One larger than a sheet: its parts come from its own texture once that is up, and its pieces go.
  const auto page = std::make_shared<Texture>(patterned(1300, 1300));
  Texture::DecodeAhead({page});
  for (int wait = 0; wait < 10000 && Texture::IsDecodingAhead(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const Rect part{{100, 100}, {300, 300}}, other{{900, 900}, {1100, 1100}};
  const auto held = [&](std::string_view what) {
    return std::ranges::count_if(device.Held(true).parts, [&](const TexturesHeld::Part& held) {
      return held.what.starts_with(what) && held.width == 1300;
    });
  };
  EXPECT_NE(device.Uploaded(*page, 0, false, true, part).uv, unitRect);
  EXPECT_EQ(held("in pieces"), 1);
  const Device::Placement whole = device.Uploaded(*page, 0, false, false);
  const Device::Placement ofOther = device.Uploaded(*page, 0, false, true, other);
  EXPECT_EQ(ofOther.texture, whole.texture);
  EXPECT_EQ(ofOther.uv, unitRect);
  device.BeginFrame(Screen::Size());
  EXPECT_EQ(held("in pieces"), 0);
  EXPECT_EQ(held("decode, kept while in pieces"), 0);
  EXPECT_EQ(device.Uploaded(*page, 0, false, true, part).texture, whole.texture);
}

// Whether a part of a picture is opaque comes, for one decoded ahead, from which of its squares the decoder
// found opaque throughout, and from the pixels of the others alone: the same answer as from every pixel.
TEST_F(DrawingTest, APartOfAPictureDecodedAheadIsOpaqueWhereEachOfItsPixelsIs) {
  Picture picture(100, 70);
  std::ranges::fill(picture.pixels, Picture::Pixel{9, 9, 9, 255});
  picture.At(37, 21)[3] = 254;
  const std::string png = picture.EncodePng();
  const std::shared_ptr<Sprite> ahead = Sprite::FromImage(png, 10), onTheSpot = Sprite::FromImage(png, 10);
  Texture::DecodeAhead({ahead->texture});
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Device& device = Device::Current();
  device.BeginFrame(Screen::Size());
  for (const std::shared_ptr<Sprite>& sprite : {ahead, onTheSpot})
    device.Uploaded(*sprite->texture, 0, false);
  const std::pair<Rect, bool> parts[] = {
      {{{0, 0}, {100, 70}}, false},  {{{0, 0}, {37, 70}}, true},   {{{38, 0}, {100, 70}}, true},
      {{{30, 15}, {40, 25}}, false}, {{{0, 22}, {100, 70}}, true}, {{{36.5f, 20.5f}, {37.2f, 21.2f}}, false},
  };
  for (const auto& [part, isOpaque] : parts) {
    for (const std::shared_ptr<Sprite>& sprite : {ahead, onTheSpot}) {
      EXPECT_EQ(device.IsOpaque(*sprite->texture, part, 0), isOpaque) << part.min.x << " " << part.min.y;
    }
  }
  EXPECT_TRUE(device.IsOpaque(*ahead->texture, {{0, 0}, {36, 20}}, 1));
  EXPECT_FALSE(device.IsOpaque(*ahead->texture, {{0, 0}, {36, 20}}, 2));
}

// A grey floor hides the ground beneath it as a coloured one does, once its tiles are known opaque: the
// third frame draws the clearing and the floor, not the ground. Too little for a copy of the frame.
TEST_F(DrawingTest, AGreyOpaqueFloorHidesWhatIsBeneathIt) {
  Picture picture(10, 10);
  std::ranges::fill(picture.pixels, Picture::Pixel{0, 0, 255, 255});
  BuildWorld(R"(<SpriteRenderer name="Ground" size="4" tiled="true"/>
                <SpriteRenderer name="Floor" size="6" tiled="true" order="1" look="Grey"/>)");
  Get<SpriteRenderer>("Ground")->sprite = Sprite::FromImage(picture.EncodePng(), 10);
  Get<SpriteRenderer>("Floor")->sprite = Sprite::FromImage(picture.EncodePng(), 10);
  PaintEachFrame();
  Step(2);
  EXPECT_EQ(PixelsOfNextFrame(), 13600);
  EXPECT_EQ(Seen({{0, 0}, {-2.5, 2.5}, {-4.5, 4.5}}), "222 222 000");
}

// A quad turned on the screen, as a tile of the café's ground is, is counted by the pixels it covers, not by
// its box: a square turned by 45 degrees covers half of its box. The upright one beside it covers its box.
TEST_F(DrawingTest, ATurnedQuadIsCountedByThePixelsItCovers) {
  BuildWorld(R"(<SpriteRenderer name="Turned" plain="true" size="4" tint="#0f0" rotation="45"/>)");
  PaintEachFrame();
  // The clearing's 100 by 100 and the square's 40 by 40; its box would be twice that.
  EXPECT_NEAR(double(PixelsOfNextFrame()), 10000 + 1600, 16);
  EXPECT_EQ(Seen({{0, 0}, {0, 2.5f}, {1.8f, 1.8f}}), "0f0 0f0 000") << "turned";
  Get<SpriteRenderer>("Turned")->node->SetEulerAngles({0, 0, 0});
  EXPECT_NEAR(double(PixelsOfNextFrame()), 10000 + 1600, 1) << "upright";
}

// Which of a picture's squares are opaque is known as soon as its decode is, before its first upload, and for
// as long as the picture lives, after its decode has gone: the parts of opaque squares are opaque then, and
// those of the others, whose pixels went with the decode, are not known.
TEST_F(DrawingTest, APictureDecodedAheadIsKnownOpaqueBeforeItsUploadAndAfterItsDecodeHasGone) {
  Picture picture(100, 70);
  std::ranges::fill(picture.pixels, Picture::Pixel{9, 9, 9, 255});
  picture.At(37, 21)[3] = 254;
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
  Texture::DecodeAhead({sprite->texture});
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Device& device = Device::Current();
  device.BeginFrame(Screen::Size());
  EXPECT_TRUE(device.IsOpaque(*sprite->texture, {{0, 0}, {30, 70}}, 0));
  EXPECT_FALSE(device.IsOpaque(*sprite->texture, {{30, 15}, {40, 25}}, 0));
  device.Uploaded(*sprite->texture, 0, false);
  for (int frame = 0; frame < 200; ++frame) device.BeginFrame(Screen::Size());
  EXPECT_TRUE(device.IsOpaque(*sprite->texture, {{50, 30}, {100, 70}}, 0));
  EXPECT_TRUE(device.IsOpaque(*sprite->texture, {{0, 0}, {30, 70}}, 0));
  EXPECT_FALSE(device.IsOpaque(*sprite->texture, {{0, 0}, {40, 20}}, 0));
  EXPECT_FALSE(device.IsOpaque(*sprite->texture, {{30, 15}, {40, 25}}, 0));
}

// A picture whose header is whole but whose pixels are damaged decodes to nothing: no part of it is opaque,
// whether its decode is there or only which of its squares are.
TEST_F(DrawingTest, APictureThatWouldNotDecodeIsOpaqueNowhere) {
  Picture picture(40, 40);
  std::ranges::fill(picture.pixels, Picture::Pixel{9, 9, 9, 255});
  const std::string png = picture.EncodePng();
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(png.substr(0, png.size() / 2), 10);
  ASSERT_EQ(sprite->texture->Size(), Vec2(40, 40));
  Texture::DecodeAhead({sprite->texture});
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Device& device = Device::Current();
  device.BeginFrame(Screen::Size());
  EXPECT_FALSE(device.IsOpaque(*sprite->texture, {{0, 0}, {40, 40}}, 0));
  device.Uploaded(*sprite->texture, 0, false);
  for (int frame = 0; frame < 200; ++frame) device.BeginFrame(Screen::Size());
  EXPECT_FALSE(device.IsOpaque(*sprite->texture, {{0, 0}, {20, 20}}, 0));
}

// A window's first frames draw the pictures decoded ahead, and making a texture larger than a sheet costs the
// software renderer most of such a picture's first upload. A device for a window makes those before the
// window shows, at full size and at half, and their first uploads then only copy the pictures in.
TEST_F(DrawingTest, APictureDecodedAheadOfAWindowGoesUpIntoATextureMadeBeforeTheWindowShows) {
  Device::Current();  // the display's driver, chosen
  Picture picture(1100, 1100);
  std::ranges::fill(picture.pixels, Picture::Pixel{200, 40, 90, 255});
  const std::string png = picture.EncodePng();
  // Each drawn at one size: the full one, the half and the quarter.
  const std::vector<std::shared_ptr<Sprite>> sprites{Sprite::FromImage(png, 10), Sprite::FromImage(png, 10),
                                                     Sprite::FromImage(png, 10)};
  Texture::DecodeAhead({sprites[0]->texture, sprites[1]->texture, sprites[2]->texture});
  Device window("", {64, 64}, 0);
  std::vector<Device::Placement> placed;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame({64, 64});
    const int level = int(placed.size());
    placed.push_back(window.Uploaded(*sprites[level]->texture, level, false));
  });
  FrameRecorder::Start(10);
  Step(3);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  // The quarter size was not made ahead.
  std::map<int, long> made;
  for (const FrameRecorder::Frame& frame : summary.longest)
    made[frame.number] = std::ranges::count(frame.stretches, "make a texture", &FrameRecorder::Stretch::name);
  EXPECT_THAT(made, testing::ElementsAre(testing::Pair(testing::_, 0), testing::Pair(testing::_, 0),
                                         testing::Pair(testing::_, 1)));
  ASSERT_EQ(placed.size(), 3u);
  SDL_SetRenderTarget(window.Native(), window.LayerTexture(Device::Layer::Capture));
  for (const Device::Placement& place : placed) {
    ASSERT_TRUE(place.texture);
    SDL_RenderCopy(window.Native(), place.texture, nullptr, nullptr);
    EXPECT_EQ(window.ReadPixels().At(32, 32), (Picture::Pixel{200, 40, 90, 255}));
  }
  SDL_SetRenderTarget(window.Native(), nullptr);
}

// In a player's window a picture that nothing asked ahead, a popup's icon say, is decoded on the decoder's
// thread when first drawn, and drawn from the frame after, rather than decoded in the frame. A frame drawn on
// its own, as a shot, decodes it on the spot and shows it.
TEST_F(DrawingTest, AWindowDrawsAPictureThatNothingAskedAheadOnceTheDecodersThreadHasDecodedIt) {
  Device::Current();  // the display's driver, chosen
  Picture picture(300, 300);
  std::ranges::fill(picture.pixels, Picture::Pixel{0, 255, 0, 255});
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Icon" size="4" order="1"/>)");
  Device window("", {100, 100}, 0);
  ScenePainter painter;
  std::vector<std::string> seen;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    const auto [r, g, b, a] = DrawnBy(painter).At(50, 50);
    seen.push_back(fmt::format("{:x}{:x}{:x}", r / 17, g / 17, b / 17));
  });
  Step();
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
  Get<SpriteRenderer>("Icon")->sprite = sprite;
  FrameRecorder::Start();
  Step();
  while (sprite->texture->IsBeingDecodedAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_THAT(seen, testing::ElementsAre("00f", "00f", "0f0"));
  for (const FrameRecorder::Frame& frame : summary.longest) {
    EXPECT_THAT(frame.stretches,
                testing::Not(testing::Contains(testing::Field(&FrameRecorder::Stretch::name, "decode"))));
  }
  lifetime.End();
  Get<SpriteRenderer>("Icon")->sprite = Sprite::FromImage(picture.EncodePng(), 10);
  Step(2);
  EXPECT_EQ(Seen({{0, 0}}), "0f0");
}

// A picture drawn once keeps its decode a while for its other sizes and looks. Asked ahead again, for a scene
// that draws it later, it keeps it as long as one just asked for, and is not decoded again on the spot.
TEST_F(DrawingTest, APictureAskedAheadAgainKeepsTheDecodeThatItHad) {
  Picture picture(40, 40);
  for (Picture::Pixel& pixel : picture.pixels) pixel = {255, 0, 0, 255};
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Big" size="4" order="1"/>)");
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
  Get<SpriteRenderer>("Big")->sprite = sprite;
  EXPECT_EQ(Seen({{-1, 1}}), "f00");
  // Past the keep of a draw, two seconds, with the ask halfway.
  for (int frame = 0; frame < 80; ++frame) Seen({});
  Texture::DecodeAhead({sprite->texture});
  for (int frame = 0; frame < 80; ++frame) Seen({});
  Get<SpriteRenderer>("Big")->look = Look::Grey;
  Lifetime lifetime;
  std::string grey;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { grey = Seen({{-1, 1}}); });
  FrameRecorder::Start();
  Step();
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_EQ(grey, "444");
  ASSERT_EQ(summary.longest.size(), 1u);
  EXPECT_THAT(summary.longest[0].stretches,
              testing::Not(testing::Contains(testing::Field(&FrameRecorder::Stretch::name, "decode"))));
}

// A scene's pictures may be drawn at a new size or look long after the scene came, up already from an earlier
// scene or drawn once: kept, their decodes outlast the keep of one never drawn, ten seconds, and that of a
// draw, two; once let go they go, and the next new look is decoded again.
TEST_F(DrawingTest, APictureKeptForASceneKeepsItsDecodeUntilLetGo) {
  Picture picture(40, 40);
  for (Picture::Pixel& pixel : picture.pixels) pixel = {255, 0, 0, 255};
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Big" size="4" order="1"/>
                <SpriteRenderer name="Small" size="1" order="1" position="3 -3"/>)");
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
  const Ref<SpriteRenderer> big = Get<SpriteRenderer>("Big");
  const Ref<SpriteRenderer> small = Get<SpriteRenderer>("Small");
  big->sprite = sprite;
  EXPECT_EQ(Seen({{-1, 1}}), "f00");
  // Whether the next frame decodes the picture, on the spot or on the decoder's thread, drawing it where it
  // is asked.
  const auto decodes = [&](Vec2 where) {
    Lifetime lifetime;
    std::string seen;
    Loop::On(Phase::Draw).Subscribe(lifetime, [&] { seen = Seen({where}); });
    FrameRecorder::Start();
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    FrameRecorder::Stop();
    EXPECT_NE(seen, "00f");
    EXPECT_EQ(summary.longest.size(), 1u);
    return summary.noted.contains("a picture drawn at another size while being decoded") ||
           (summary.longest.size() == 1 &&
            std::ranges::any_of(summary.longest[0].stretches,
                                [](const auto& s) { return s.name == "decode"; }));
  };
  for (int frame = 0; frame < 200; ++frame) Seen({});
  Texture::DecodeAhead({sprite->texture});
  Texture::Keep({sprite->texture});
  for (int frame = 0; frame < 700; ++frame) Seen({});
  big->look = Look::Grey;
  EXPECT_FALSE(decodes({-1, 1}));
  for (int frame = 0; frame < 200; ++frame) Seen({});
  big->sprite = nullptr;
  small->sprite = sprite;
  EXPECT_FALSE(decodes({3, -3}));
  // Its new size is shrunk on the decoder's thread, and then goes up.
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  Seen({});

  Texture::StopKeeping({sprite->texture});
  Seen({});
  small->look = Look::Grey;
  EXPECT_TRUE(decodes({3, -3}));
}

// A picture up at one size is made for another on the decoder's thread rather than in the frame that first
// draws that size, and what is up is drawn there meanwhile: decoded again if its decode has gone, and shrunk
// from the decode at hand if not.
TEST_F(DrawingTest, APictureUpAtOneSizeIsMadeForAnotherOnTheDecodersThread) {
  Picture picture(40, 40);
  for (Picture::Pixel& pixel : picture.pixels) pixel = {255, 0, 0, 255};
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Big" size="4" order="1"/>
                <SpriteRenderer name="Small" size="1" order="1" position="3 -3"/>)");
  for (const bool isDecodeGone : {true, false}) {
    const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
    Get<SpriteRenderer>("Big")->sprite = sprite;
    Get<SpriteRenderer>("Small")->sprite = nullptr;
    EXPECT_EQ(Seen({{-1, 1}}), "f00");
    if (isDecodeGone) {
      for (int frame = 0; frame < 200; ++frame) Seen({});  // past the keep of its decode
    }
    Get<SpriteRenderer>("Big")->sprite = nullptr;
    Get<SpriteRenderer>("Small")->sprite = sprite;
    Lifetime lifetime;
    std::vector<std::string> seen;
    Loop::On(Phase::Draw).Subscribe(lifetime, [&] { seen.push_back(Seen({{3, -3}})); });
    FrameRecorder::Start(1000);
    for (int frame = 0; frame < 1000 && (frame == 0 || Texture::IsDecodingAhead()); ++frame) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    FrameRecorder::Stop();
    EXPECT_THAT(seen, testing::Each(testing::Eq("f00")));
    EXPECT_TRUE(summary.noted.contains(isDecodeGone
                                           ? "a picture drawn at another size while being decoded"
                                           : "a picture drawn at another size while being shrunk or greyed"));
    for (const FrameRecorder::Frame& frame : summary.longest) {
      for (const char* work : {"decode", "shrink a picture", "wait for a decode"})
        EXPECT_THAT(frame.stretches,
                    testing::Not(testing::Contains(testing::Field(&FrameRecorder::Stretch::name, work))))
            << (isDecodeGone ? "decoded again" : "shrunk");
    }
  }
}

// A device that has none of a picture up decodes it on the spot, taking its decode from the queue, while
// another device that has it up at one size waits for that decode to shrink it for another: the shrink is
// then asked once the decode is at hand, and a decode taken from the queue leaves nothing waiting for it.
TEST_F(DrawingTest, ADecodeTakenFromTheQueueByAnotherDeviceLeavesNoShrinkWaitingForIt) {
  Picture picture(40, 40);
  for (Picture::Pixel& pixel : picture.pixels) pixel = {255, 0, 0, 255};
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
  Device& first = Device::Current();
  first.BeginFrame(Screen::Size());
  ASSERT_TRUE(first.Uploaded(*sprite->texture, 0, false).texture);
  for (int frame = 0; frame < 200; ++frame) first.BeginFrame(Screen::Size());  // past the keep of its decode
  {
    Device second("", {16, 16}, SDL_WINDOW_HIDDEN);
    second.BeginFrame(Screen::Size());
    Picture large(2000, 2000);
    for (size_t i = 0; i < large.pixels.size(); ++i) large.pixels[i] = {uint8_t(i * 7), uint8_t(i), 9, 255};
    const std::shared_ptr<Sprite> busy = Sprite::FromImage(large.EncodePng(), 10);
    // Behind a large one, so that its decode is still waiting when the other device asks for it.
    Texture::DecodeAhead({busy->texture}, false);
    EXPECT_TRUE(first.Uploaded(*sprite->texture, 2, false).texture);  // what is up stands in meanwhile
    EXPECT_TRUE(second.Uploaded(*sprite->texture, 0, false).texture);
    while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int frame = 0; frame < 1000; ++frame) {
    first.BeginFrame(Screen::Size());
    first.Uploaded(*sprite->texture, 2, false);
    if (!Texture::IsDecodingAhead() && !sprite->texture->IsBeingDecodedAhead()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(first.Uploaded(*sprite->texture, 2, false).texture);
}

// A shot drawn on its own right after a frame that asked for a shrink from a decode still in the queue takes
// that decode from the queue: nothing may be left waiting for it.
TEST_F(DrawingTest, AShotAfterAFrameThatAskedAShrinkLeavesNothingWaitingForADecodeTakenFromTheQueue) {
  Picture picture(40, 40);
  for (Picture::Pixel& pixel : picture.pixels) pixel = {255, 0, 0, 255};
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
  Device& first = Device::Current();
  first.BeginFrame(Screen::Size());
  ASSERT_TRUE(first.Uploaded(*sprite->texture, 0, false).texture);
  for (int frame = 0; frame < 200; ++frame) {  // past the keep of its decode
    Step();
    first.BeginFrame(Screen::Size());
  }
  Picture large(2000, 2000);
  for (size_t i = 0; i < large.pixels.size(); ++i) large.pixels[i] = {uint8_t(i * 7), uint8_t(i), 9, 255};
  const std::shared_ptr<Sprite> busy = Sprite::FromImage(large.EncodePng(), 10);
  Texture::DecodeAhead({busy->texture}, false);  // so that the decode asked next is still waiting
  Step();
  first.BeginFrame(Screen::Size());
  first.Uploaded(*sprite->texture, 2, false);
  Step(3);
  first.BeginFrame(Screen::Size());
  EXPECT_TRUE(first.Uploaded(*sprite->texture, 1, false).texture);
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(DrawingTest, ATextureDecodedAheadDrawsAsOneDecodedOnTheSpotAtEverySize) {
  Picture picture(40, 40);
  for (Picture::Pixel& pixel : picture.pixels) pixel = {255, 0, 0, 136};
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Big" size="4" order="1"/>
                <SpriteRenderer name="Small" size="1" order="1" position="3 -3"/>)");
  // On the spot, ahead, and ahead behind another picture asked for just before, twice in one call.
  std::vector<std::string> seen;
  for (const int way : {0, 1, 2}) {
    const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
    const std::shared_ptr<Sprite> before = Sprite::FromImage(Picture(600, 600).EncodePng(), 10);
    if (way == 1) Texture::DecodeAhead({sprite->texture});
    if (way == 2) {
      Texture::DecodeAhead({before->texture});
      Texture::DecodeAhead({sprite->texture, sprite->texture});
    }
    Get<SpriteRenderer>("Big")->sprite = sprite;
    Get<SpriteRenderer>("Small")->sprite = sprite;
    // Drawn from the full picture and from a copy shrunk twice.
    const std::string both = Seen({{-1, 1}, {3, -3}});
    Get<SpriteRenderer>("Big")->look = Look::Grey;
    seen.push_back(both + " " + Seen({{-1, 1}}));
    Get<SpriteRenderer>("Big")->look = Look::Normal;
  }
  EXPECT_EQ(seen[0], "807 807 229");
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(seen[2], seen[0]);
}

// Columns of red and blue texels. Drawn texel for pixel, and mirrored, they keep their colours whichever way
// they are sampled; half a pixel off, or at twice the size, each pixel mixes two columns. The mixed ones are
// handed over first, so that a change of sampler for the exact one would show in them if it came too early.
TEST_F(DrawingTest, AQuadDrawnTexelForPixelKeepsItsTexelsAndAShiftedOrScaledOneIsStillFiltered) {
  Picture columns(20, 20);
  for (int i = 0; i < 400; ++i)
    columns.pixels[i] = i % 2 ? Picture::Pixel{0, 0, 255, 255} : Picture::Pixel{255, 0, 0, 255};
  BuildWorld(R"(<SpriteRenderer name="Exact" order="1" position="-3 3"/>
                <SpriteRenderer name="Halfway" position="-2.95 0"/>
                <SpriteRenderer name="Doubled" size="4" position="0 -3"/>)");
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(columns.EncodePng(), 10);
  for (const char* name : {"Exact", "Halfway", "Doubled"}) Get<SpriteRenderer>(name)->sprite = sprite;
  EXPECT_EQ(Seen({{-3.95, 3}, {-3.85, 3}, {-2.05, 3}, {-3.5, 0}, {-3, 0}, {-1.75, -3}, {-1.55, -3}}),
            "f00 00f 00f 808 808 40b b04");
  SDL_ScaleMode mode = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(Device::Current().Uploaded(*sprite->texture, 0, false, true).texture, &mode);
  EXPECT_EQ(mode, SDL_ScaleModeNearest);

  Get<SpriteRenderer>("Exact")->flipX = true;
  EXPECT_EQ(Seen({{-3.95, 3}, {-3.85, 3}, {-2.05, 3}}), "00f f00 f00");
}

// One that is not waited for is left out of the frames drawn while it is still being decoded, and then drawn
// as any other.
TEST_F(DrawingTest, ATextureDecodedAheadWithoutWaitingIsLeftOutUntilDecoded) {
  Picture picture(40, 40);
  for (Picture::Pixel& pixel : picture.pixels) pixel = {255, 0, 0, 255};
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Big" size="4" order="1"/>
                <SpriteRenderer name="Small" size="1" order="1" position="3 -3"/>)");
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
  // Behind a large one, so that it is most often still waiting when the frame is drawn.
  Picture large(2000, 2000);
  for (size_t i = 0; i < large.pixels.size(); ++i) large.pixels[i] = {uint8_t(i * 7), uint8_t(i), 9, 255};
  const std::shared_ptr<Sprite> before = Sprite::FromImage(large.EncodePng(), 10);
  Texture::DecodeAhead({before->texture, sprite->texture}, false);
  Get<SpriteRenderer>("Big")->sprite = sprite;
  Get<SpriteRenderer>("Small")->sprite = sprite;
  const std::string first = Seen({{-1, 1}, {3, -3}});
  // Decoded in the order asked: while the large one is, the small one was not done when drawn.
  if (before->texture->IsBeingDecodedAhead()) EXPECT_EQ(first, "00f 00f");
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(Seen({{-1, 1}, {3, -3}}), "f00 f00");
  // One drawn before, whose decode has gone since, is still drawn while it is decoded again for its other
  // sizes: what is up already needs no decode.
  const std::shared_ptr<Sprite> again = Sprite::FromImage(picture.EncodePng(), 10);
  Get<SpriteRenderer>("Big")->sprite = again;
  Get<SpriteRenderer>("Small")->sprite = again;
  EXPECT_EQ(Seen({{-1, 1}, {3, -3}}), "f00 f00");
  Step(200);
  const std::shared_ptr<Sprite> busy = Sprite::FromImage(large.EncodePng(), 10);
  Texture::DecodeAhead({busy->texture, again->texture}, false);
  EXPECT_EQ(Seen({{-1, 1}, {3, -3}}), "f00 f00");
  // And at a look it has not had yet it is drawn as it is up until it is decoded and greyed.
  Get<SpriteRenderer>("Big")->look = Look::Grey;
  EXPECT_NE(Seen({{-1, 1}}), "00f");
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// One not waited for that is first drawn grey is greyed on the decoder's thread, and left out until then as
// while it was decoded, rather than greyed in the frame that first draws it.
TEST_F(DrawingTest, APictureNotWaitedForIsGreyedForItsFirstDrawOnTheDecodersThread) {
  Picture picture(40, 40);
  for (Picture::Pixel& pixel : picture.pixels) pixel = {255, 0, 0, 255};
  BuildWorld(
      R"(<SpriteRenderer plain="true" size="10" tint="#00f"/><SpriteRenderer name="Big" size="4" order="1"/>)");
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 10);
  Texture::DecodeAhead({sprite->texture}, false);
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const Ref<SpriteRenderer> big = Get<SpriteRenderer>("Big");
  big->sprite = sprite;
  big->look = Look::Grey;
  Lifetime lifetime;
  std::string seen;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { seen = Seen({{-1, 1}}); });
  FrameRecorder::Start(1000);
  for (int frame = 0; frame < 1000 && seen != "444"; ++frame) {
    Step();
    if (seen == "00f") std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_EQ(seen, "444");
  for (const FrameRecorder::Frame& frame : summary.longest) {
    EXPECT_THAT(
        frame.stretches,
        testing::Not(testing::Contains(testing::Field(&FrameRecorder::Stretch::name, "grey a picture"))));
  }
}

TEST_F(DrawingTest, ASlicedSpriteKeepsItsBorderAndATiledOneRepeats) {
  Picture framed(20, 20);
  for (int i = 0; i < 400; ++i) {
    const int x = i % 20, y = i / 20;
    const bool isBorder = x < 5 || x >= 15 || y < 5 || y >= 15;
    framed.pixels[i] = isBorder ? Picture::Pixel{255, 0, 0, 255} : Picture::Pixel{0, 0, 255, 255};
  }
  BuildWorld(
      R"(<SpriteRenderer name="Frame" size="8"/><SpriteRenderer name="Tiles" size="6 2" tiled="true"/>)");
  const Ref<SpriteRenderer> frame = Get<SpriteRenderer>("Frame");
  frame->sprite = Sprite::FromImage(framed.EncodePng(), 10);
  frame->sprite->border = {5, 5, 5, 5};
  EXPECT_EQ(Seen({{-3.8, 0}, {-3.2, 0}, {0, 3.2}, {0, 3.8}, {0, 0}}), "f00 00f 00f f00 00f");

  frame->node->SetActive(false);
  Picture corner(20, 20);
  for (int i = 0; i < 400; ++i)
    corner.pixels[i] = i % 20 < 10 && i / 20 < 10 ? Picture::Pixel{0, 255, 0, 255} : Picture::Pixel{};
  Get<SpriteRenderer>("Tiles")->sprite = Sprite::FromImage(corner.EncodePng(), 10);
  EXPECT_EQ(Seen({{-2.5, 0.5}, {-1.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}, {2.5, 0.5}}), "0f0 000 0f0 000 000");
}

// The first frame uploads the tiles, and only the next knows which are opaque and leaves out what they hide
// whole: a turned floor over the ground, and tiles with a hole in each, through which the ground shows.
TEST_F(DrawingTest, WhatOpaqueTilesHideIsLeftOutWithoutAPixelChanging) {
  const auto filled = [](Picture::Pixel pixel, bool isHoled) {
    Picture picture(10, 10);
    for (int i = 0; i < 100; ++i) picture.pixels[i] = isHoled && i == 55 ? Picture::Pixel{} : pixel;
    return Sprite::FromImage(picture.EncodePng(), 10);
  };
  BuildWorld(R"(<SpriteRenderer name="Ground" size="10" tiled="true"/>
                <SpriteRenderer name="Floor" size="4 6" tiled="true" order="1" euler="0 0 30"/>
                <SpriteRenderer name="Mesh" size="3" tiled="true" order="2" position="3 3"/>)");
  Get<SpriteRenderer>("Ground")->sprite = filled({255, 0, 0, 255}, false);
  Get<SpriteRenderer>("Floor")->sprite = filled({0, 0, 255, 255}, false);
  Get<SpriteRenderer>("Mesh")->sprite = filled({0, 255, 0, 255}, true);
  const Picture first = Screen::Capture();
  const Picture next = Screen::Capture();
  ASSERT_EQ(next.width, first.width);
  for (int i = 0; i < int(first.pixels.size()); ++i)
    ASSERT_EQ(next.pixels[i], first.pixels[i]) << "at " << i % first.width << "," << i / first.width;
  EXPECT_EQ(Seen({{0, 0}, {-4, 4}, {3, 3}, {3.55, 3.55}, {4.5, -4.5}}), "00f f00 e10 0f0 f00");
}

// Opaque quads go without blending and plain ones without a texture, which must leave every pixel as blending
// would: a picture with one clear column blends where filtering reaches it, and so does a faded one.
TEST_F(DrawingTest, OpaqueAndPlainQuadsDrawAsBlendedOnesWould) {
  Picture edged(10, 10);
  for (int i = 0; i < 100; ++i)
    edged.pixels[i] = i % 10 == 9 ? Picture::Pixel{} : Picture::Pixel{0, 0, 255, 255};
  BuildWorld(R"(<SpriteRenderer plain="true" size="10" tint="#f00"/>
                <Canvas referenceSize="100">
                  <Image name="Edged" size="30" position="-25 25"/>
                  <Image name="Whole" size="30" position="25 25"/>
                  <CanvasGroup alpha="0.5"><Image name="Faded" size="30" position="25 -25"/></CanvasGroup>
                  <Image name="Veil" size="30" position="-25 -25" tint="#00ff0088"/>
                  <Image name="Solid" size="10" position="-25 -25" tint="#fff"/>
                </Canvas>)");
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(edged.EncodePng(), 1);
  for (const char* name : {"Edged", "Faded"}) Get<Image>(name)->SetSprite(sprite);
  std::ranges::fill(edged.pixels, Picture::Pixel{0, 255, 0, 255});
  Get<Image>("Whole")->SetSprite(Sprite::FromImage(edged.EncodePng(), 1));
  EXPECT_EQ(Seen({{-3.5, 2.5}, {-1.05, 2.5}, {2.5, 2.5}, {2.5, -2.5}, {-3.5, -2.5}, {-2.5, -2.5}}),
            "00f f00 0f0 708 780 fff");
}

// What an opaque quad drawn later hides whole is not drawn, and the picture stays as it was: under the
// world's background, which covers the screen, the screen's clearing; under a panel, the world's sprite that
// lies within it; under a curtain whose two halves cover the screen, all that was drawn before it, whether
// the frame is drawn afresh or from a copy of the frame before.
TEST_F(DrawingTest, WhatAnOpaqueQuadDrawnLaterHidesWholeIsNotDrawn) {
  Picture filled(10, 10);
  std::ranges::fill(filled.pixels, Picture::Pixel{0, 0, 255, 255});
  BuildWorld(R"(<SpriteRenderer plain="true" size="10" tint="#f00"/>
                <SpriteRenderer plain="true" size="2" tint="#00ff0080" order="1"/>
                <Canvas referenceSize="100">
                  <Image name="Panel" size="40"/>
                  <Image name="Curtain" size="50 100" position="-25 0" tint="#ff0">
                    <Image size="50 100" position="50 0" tint="#ff0"/>
                    <Image size="100" position="25 0" tint="#0000ff40"/>
                  </Image>
                  <Image size="20" position="30 30" tint="#ffffff80"/>
                </Canvas>)");
  Get<Image>("Panel")->SetSprite(Sprite::FromImage(filled.EncodePng(), 1));
  const Ref<Node> curtain = drive::Require("Curtain");
  curtain->SetActive(false);
  ScenePainter painter;
  Picture seen;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    Device& device = Device::Current();
    device.BeginFrame(Screen::Size());
    SDL_SetRenderTarget(device.Native(), device.LayerTexture(Device::Layer::Capture));
    painter.Draw(device);
    seen = device.ReadPixels();
    SDL_SetRenderTarget(device.Native(), nullptr);
  });
  // The pixels drawn in each of three frames alike, the most first, and the colours of the last at these
  // points of the screen.
  const auto drawn = [&] {
    FrameRecorder::Start(3);
    Step(3);
    std::vector<long long> pixels;
    for (const FrameRecorder::Frame& frame : FrameRecorder::Take().longest) {
      const auto counted =
          std::ranges::find(frame.counts, "pixels", &std::pair<std::string, long long>::first);
      pixels.push_back(counted == frame.counts.end() ? 0 : counted->second);
    }
    FrameRecorder::Stop();
    std::ranges::sort(pixels, std::greater{});
    std::vector<std::string> colors;
    for (const glm::ivec2 point :
         {glm::ivec2(50, 50), glm::ivec2(5, 5), glm::ivec2(80, 20), glm::ivec2(20, 80)}) {
      const auto [r, g, b, a] = seen.At(point.x, point.y);
      colors.push_back(fmt::format("{:x}{:x}{:x}", (r + 8) / 17, (g + 8) / 17, (b + 8) / 17));
    }
    return fmt::format("{} | {}", fmt::join(pixels, " "), fmt::join(colors, " "));
  };
  // The world's red, the panel and the light square: neither the clearing nor the green under the panel.
  EXPECT_EQ(drawn(), "12000 12000 12000 | 00f f00 f88 f00");
  // The curtain's halves, the veil over them and the light square, drawn afresh, then into a copy, then from
  // it.
  curtain->SetActive(true);
  EXPECT_EQ(drawn(), "30400 20400 10000 | bb4 bb4 dd9 bb4");
}

// Many decodes that go at once are let go on the decoder's thread, and what waits for the pictures asked
// ahead, as a scene's loading behind the curtain, does not wait for that.
// A picture asked ahead that is waited for is decoded ahead of those queued that are not, as the café's
// screen's pictures ahead of its areas' many atlas pages: its first frame after the title decoded one of its
// screen's on the spot, while the decoder was still on the pages.
TEST_F(DrawingTest, ADecodeWaitedForGoesAheadOfThoseQueuedThatAreNot) {
  const std::string page = Picture(1500, 1500).EncodePng();
  std::vector<std::shared_ptr<const Texture>> world;
  for (int i = 0; i < 6; ++i) world.push_back(std::make_shared<Texture>(page));
  Texture::DecodeAhead(world, false);
  const auto screen = std::make_shared<Texture>(Picture(8, 8).EncodePng());
  Texture::DecodeAhead({screen});
  for (int i = 0; i < 5000 && screen->IsBeingDecodedAhead(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(screen->IsBeingDecodedAhead());
  EXPECT_TRUE(world.back()->IsBeingDecodedAhead()) << "the last page is still to come";
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(DrawingTest, DecodesLetGoOnTheDecodersThreadAreNotTakenForDecodingAhead) {
  std::shared_ptr<const Texture> texture = std::make_shared<Texture>(Picture(2100, 2100).EncodePng());
  Texture::DecodeAhead({texture});
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  texture.reset();
  Device::Current().BeginFrame(Screen::Size());
  EXPECT_FALSE(Texture::IsDecodingAhead());
}

// A decode that goes alone is let go on the decoder's thread too, where its frame does not wait for it: a
// frame's main thread freed those of under 4 M pixels, 16 MB taking it 3.6 ms.
TEST_F(DrawingTest, ADecodeThatGoesAloneIsLetGoOnTheDecodersThread) {
  std::shared_ptr<const Texture> texture = std::make_shared<Texture>(Picture(1000, 1000).EncodePng());
  Texture::DecodeAhead({texture});
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(Texture::IsLettingGo());
  texture.reset();
  Texture::HoldLettingGoForTests(true);
  Device::Current().BeginFrame(Screen::Size());
  EXPECT_TRUE(Texture::IsLettingGo());
  Texture::HoldLettingGoForTests(false);
  while (Texture::IsLettingGo()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A window frees the decodes that went in what its frames leave spare once shown, where the renderer's
// threads have the cores to themselves: freed on the decoder's thread beside the renderer's showing, the
// café's held their frame up. Those that no frame has room for go to the decoder's thread after a while all
// the same.
TEST_F(DrawingTest, AWindowFreesTheDecodesThatWentInWhatItsFramesLeaveSpare) {
  Device::Current();  // the display's driver, chosen
  Device window("", {16, 16}, 0);
  double spare = 0;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(Screen::Size());
    window.UseSpareTime(spare);
  });
  const auto decoded = [] {
    std::vector<std::shared_ptr<const Texture>> pictures;
    for (int i = 0; i < 3; ++i)
      pictures.push_back(std::make_shared<Texture>(Picture(1000, 1000).EncodePng()));
    Texture::DecodeAhead(pictures);
    while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pictures;
  };
  auto pictures = decoded();
  Texture::HoldLettingGoForTests(true);  // the decoder's thread lets go of none meanwhile
  pictures.clear();
  Step();
  EXPECT_TRUE(Texture::IsLettingGo()) << "a frame without room frees none";
  spare = 1;
  Step();
  EXPECT_FALSE(Texture::IsLettingGo());
  pictures = decoded();
  spare = 0;
  pictures.clear();
  Step(20);
  EXPECT_TRUE(Texture::IsLettingGo()) << "on the decoder's thread, which is held";
  Texture::HoldLettingGoForTests(false);
  for (int i = 0; i < 5000 && Texture::IsLettingGo(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(Texture::IsLettingGo()) << "without another frame";
}

// A window gives the pages of a large decode that went back to the system in parts, as many as a frame has
// room for, before it frees the decode; freed whole, one of the café's took 2.1 ms of a frame that had 0.3.
// Those of a picture that another decode, still kept, shares stay as they are.
TEST_F(DrawingTest, AWindowGivesBackTheDecodesThatWentInPartsAndNoneThatAKeptOneShares) {
  Device::Current();  // the display's driver, chosen
  Device window("", {64, 64}, 0);
  Picture picture(6000, 4000);
  std::ranges::fill(picture.pixels, Picture::Pixel{200, 40, 90, 255});
  const std::string png = picture.EncodePng();
  auto first = DecodedAhead(png, "page#1");
  while (Texture::IsDecodingAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto drawn = DecodedAhead(png, "page#1"), last = DecodedAhead(png, "page#1");
  ASSERT_FALSE(drawn->IsBeingDecodedAhead() || last->IsBeingDecodedAhead()) << "they share the decode";
  double spare = 1;
  bool isDrawn = false;
  Device::Placement placed;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame({64, 64});
    if (isDrawn) placed = window.Uploaded(*drawn, 1, false);
    window.UseSpareTime(spare);
  });
  // Each goes in the frame after it, and is freed in that frame or later ones.
  const auto letGo = [this] {
    Step();
    for (int i = 0; i < 1000 && Texture::IsLettingGo(); ++i) Step();
    return !Texture::IsLettingGo();
  };
  Texture::HoldLettingGoForTests(true);  // none goes on the decoder's thread
  first.reset();
  EXPECT_TRUE(letGo());
  isDrawn = true;
  Step();
  isDrawn = false;
  ASSERT_TRUE(placed.texture);
  SDL_SetRenderTarget(window.Native(), window.LayerTexture(Device::Layer::Capture));
  SDL_RenderCopy(window.Native(), placed.texture, nullptr, nullptr);
  EXPECT_EQ(window.ReadPixels().At(32, 32), (Picture::Pixel{200, 40, 90, 255})) << "the shared one is whole";
  SDL_SetRenderTarget(window.Native(), nullptr);
  drawn.reset();  // and its texture
  EXPECT_TRUE(letGo());

  // With 1 ms of room, as UseSpareTime keeps 1 ms for the frame's end: no frame gives back 120 MB in that.
  spare = 0.002;
  last.reset();
  Step();
  EXPECT_TRUE(Texture::IsLettingGo());
  EXPECT_TRUE(letGo()) << "each frame gave back a part";
  Texture::HoldLettingGoForTests(false);
}

// A picture drawn shrunk twice is sampled from texels that each stand for four by four of its own: its part
// that ends one texel short of such a square reads the square's last column too, which is clear here. Drawn
// blue over red, every pixel blends the two, none shows the blue alone with less than its whole strength.
TEST_F(DrawingTest, APartDrawnShrunkBlendsWhereItsShrunkTexelsTakeInAClearNeighbour) {
  Picture edged(64, 64);
  for (int i = 0; i < 64 * 64; ++i)
    edged.pixels[i] = i % 64 >= 19 ? Picture::Pixel{} : Picture::Pixel{0, 0, 255, 255};
  BuildWorld(R"(<SpriteRenderer plain="true" size="10" tint="#f00"/>
                <Canvas referenceSize="100"><Image name="Part" size="3.75 16" position="-1.325 0"/></Canvas>)");
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(edged.EncodePng(), 1);
  sprite->rect = {{0, 0}, {15, 64}};
  Get<Image>("Part")->SetSprite(sprite);
  const Picture picture = Screen::Capture();
  int blue = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const auto [r, g, b, a] = picture.At(x, y);
      blue += b > 0;
      ASSERT_GE(r + b, 252) << "at " << x << "," << y;
    }
  }
  EXPECT_GT(blue, 16 * 3);
}

// A large picture that stays still is drawn from a copy from the third frame on, pixel for pixel as before,
// and one that moves or changes its colour is drawn afresh.
TEST_F(DrawingTest, AStillPictureDrawnFromItsCopyLooksAsItDidAndAChangedOneIsDrawnAfresh) {
  Picture stripes(160, 160);
  for (int i = 0; i < 160 * 160; ++i)
    stripes.pixels[i] = {uint8_t(i % 160 * 3 % 256), uint8_t(i / 160 * 5 % 256), uint8_t(i % 7 * 30), 255};
  BuildWorld(R"(<Canvas referenceSize="100"><Image name="Back" size="100"/>
                <Image name="Over" size="20" tint="#ff000080"/></Canvas>)");
  Get<Image>("Back")->SetSprite(Sprite::FromImage(stripes.EncodePng(), 1));
  ScenePainter painter;
  const auto drawn = [&] { return DrawnBy(painter); };
  const auto expectAlike = [](const Picture& seen, const Picture& fresh) {
    ASSERT_EQ(seen.pixels.size(), fresh.pixels.size());
    for (size_t i = 0; i < fresh.pixels.size(); ++i)
      ASSERT_EQ(seen.pixels[i], fresh.pixels[i]) << "at " << i % fresh.width << "," << i / fresh.width;
  };
  const Picture fresh = Screen::Capture();
  for (int frame = 0; frame < 3; ++frame) expectAlike(drawn(), fresh);
  Get<Image>("Back")->node->SetPosition({0.25f, 0.5f, 0});
  expectAlike(drawn(), Screen::Capture());
  drawn();
  Get<Image>("Back")->color = {0.5f, 1, 1, 1};
  expectAlike(drawn(), Screen::Capture());
}

// The copy of a still picture that goes is drawn into again for the next, cleared of what it held, rather
// than a screen-sized texture made afresh, which took the software renderer 3 ms at 1280×720 in frames of a
// level that were near their time already.
TEST_F(DrawingTest, ACopyLetGoIsClearedAndDrawnIntoForTheNextStillPicture) {
  Picture stripes(160, 160), half(160, 160);
  for (int i = 0; i < 160 * 160; ++i) {
    stripes.pixels[i] = {uint8_t(i % 160 * 3 % 256), uint8_t(i / 160 * 5 % 256), uint8_t(i % 7 * 30), 255};
    // Half of it clear, where the first picture must not show through.
    half.pixels[i] = i % 160 < 80 ? Picture::Pixel{0, 0, 0, 0} : Picture::Pixel{40, 200, 90, 255};
  }
  // What moves beneath it keeps the frame's copy from holding it.
  BuildWorld(R"(<Canvas referenceSize="100"><Image name="Moving" size="10" tint="#ff000080"/>
                <Image name="Back" size="60"/></Canvas>)");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  FrameRecorder::Start(100);
  for (const Picture* picture : {&stripes, &half, &stripes}) {
    Get<Image>("Back")->SetSprite(Sprite::FromImage(picture->EncodePng(), 1));
    for (int frame = 0; frame < 6; ++frame) {
      Get<Image>("Moving")->node->SetPosition({0.3f * float(frame % 3), 0.3f, 0});
      Step();
      ASSERT_EQ(drawn.pixels, Screen::Capture().pixels) << frame;
    }
  }
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  EXPECT_EQ(FramesWith(summary, "make a copy's texture").size(), 1u);
}

// A still picture beneath a still veil, with something moving in front, is drawn into the frame's copy once:
// no copy of the picture alone is made while the frame's copy holds it, for the picture's quad would then be
// drawn from that copy and part from the frame before, and the frame's copy drawn afresh again, as the stars
// of a level won drew it, 4.6 M pixels, twice in three frames.
TEST_F(DrawingTest, AStillPictureThatTheCopyHoldsIsDrawnIntoItOnce) {
  Picture stripes(160, 160);
  for (int i = 0; i < 160 * 160; ++i)
    stripes.pixels[i] = {uint8_t(i % 160 * 3 % 256), uint8_t(i / 160 * 5 % 256), uint8_t(i % 7 * 30), 255};
  BuildWorld(R"(<Canvas referenceSize="100"><Image name="Back" size="100"/>
                <Image size="100" tint="#00000080"/>
                <Image name="Moving" size="20" tint="#ff000080"/></Canvas>)");
  Get<Image>("Back")->SetSprite(Sprite::FromImage(stripes.EncodePng(), 1));
  ScenePainter painter;
  int drawnAfresh = 0;
  for (int frame = 0; frame < 8; ++frame) {
    Get<Image>("Moving")->node->SetPosition({0.1f * float(frame % 3), 0, 0});
    const Picture seen = DrawnBy(painter);
    ASSERT_EQ(seen.pixels, Screen::Capture().pixels) << frame;
    drawnAfresh += painter.Painting().IsCopyDrawnAfresh();
    if (frame >= 2) EXPECT_TRUE(painter.Painting().IsStartedFromCopy()) << frame;
  }
  EXPECT_EQ(drawnAfresh, 1);
}

// A frame whose first part is drawn as in the frame before starts from a copy of it, and looks as a frame
// drawn afresh does, whatever changes: in front of that part, within a masked run, within it, in the letters
// of a text, and in the screen's size.
TEST_F(DrawingTest, AFrameStartsFromACopyOfWhatStaysAsItWasAndLooksAsIfDrawnAfresh) {
  BuildWorld(R"(<SpriteRenderer plain="true" size="10" tint="#ff000080" order="0"/>
                <SpriteRenderer name="Middle" plain="true" size="10" tint="#00ff0080" order="1"/>
                <SpriteRenderer plain="true" size="10" tint="#0000ff80" order="2"/>
                <SpriteMask size="4"/>
                <SpriteRenderer name="Masked" plain="true" size="6 2" tint="#ff0" masking="inside" order="3"/>
                <SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="4"/>
                <Canvas referenceSize="100"><Label name="Words" text="Hi" size="30 20"/></Canvas>)");
  ScenePainter painter;
  const auto drawn = [&] { return DrawnBy(painter); };
  const auto expectAlike = [&](std::string_view when) {
    const Picture seen = drawn();
    const Picture fresh = Screen::Capture();
    ASSERT_EQ(seen.pixels.size(), fresh.pixels.size()) << when;
    for (size_t i = 0; i < fresh.pixels.size(); ++i)
      ASSERT_EQ(seen.pixels[i], fresh.pixels[i])
          << when << " at " << i % fresh.width << "," << i / fresh.width;
  };
  for (int frame = 0; frame < 3; ++frame) expectAlike("held still");
  EXPECT_TRUE(painter.Painting().IsStartedFromCopy());
  for (const float x : {0.5f, 1.f, 1.5f}) {
    Get<SpriteRenderer>("Front")->node->SetPosition({x, 1, 0});
    expectAlike("the front moving");
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy());
  }
  for (const float y : {0.5f, 1.f}) {
    Get<SpriteRenderer>("Masked")->node->SetPosition({0, y, 0});
    expectAlike("the masked moving");
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy());
  }
  for (const float green : {0.5f, 0.25f, 0.25f}) {
    Get<SpriteRenderer>("Middle")->color = {0, green, 0, 0.5f};
    expectAlike("the middle changing");
  }
  for (const char* words : {"Ho", "Hop", "Hop"}) {
    Get<Label>("Words")->SetText(words);
    expectAlike("the words changing");
  }
  Screen::Resize(120, 80);
  for (int frame = 0; frame < 3; ++frame) expectAlike("resized");
  EXPECT_TRUE(painter.Painting().IsStartedFromCopy());
}

// What lies beneath a veil that hides the whole screen is drawn into the copy a part a frame, none of them
// drawing it all, so that the frame in which the veil fades starts from the copy instead of drawing it all
// afresh: the café's first frames after Play and after a level each drew it all, behind the fade or the
// curtain, then into the copy and then the screen. It holds whether something beneath the veil moves or not,
// and whether the veil's quad is handed on with those beneath it, which it hides, or after them.
class VeiledCopyTest : public DrawingTest, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(VeiledCopyTest, WhatAVeilHidesIsDrawnIntoTheCopyAPartAFrameAndShownWhenTheVeilFades) {
  const auto [isMoving, isMasked] = GetParam();
  std::string stack;
  for (int i = 0; i < 8; ++i)
    stack += fmt::format(R"(<SpriteRenderer plain="true" size="10" tint="#{:02x}{:02x}0080" order="{}"/>)",
                         32 * i, 255 - 32 * i, i);
  // A masked run hands the world's quads on before the veil's.
  const std::string masked =
      isMasked
          ? R"(<SpriteMask size="4"/><SpriteRenderer plain="true" size="6 2" tint="#ff0" masking="inside" order="9"/>)"
          : "";
  BuildWorld(stack + R"(<SpriteRenderer name="Mover" plain="true" size="2" tint="#f0f" order="8"/>)" +
             masked + R"(<Canvas referenceSize="100"><Image name="Veil" size="100" tint="#000"/></Canvas>)");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  constexpr long long screen = 100 * 100;
  const auto pixels = [](const FrameRecorder::Summary& summary) {
    std::vector<long long> counts;
    for (const FrameRecorder::Frame& frame : summary.longest) {
      const auto known = std::ranges::find(frame.counts, "pixels", &std::pair<std::string, long long>::first);
      counts.push_back(known == frame.counts.end() ? 0 : known->second);
    }
    return counts;
  };
  FrameRecorder::Start(100);
  std::vector<bool> ready;
  for (int frame = 0; frame < 10; ++frame) {
    if (isMoving) Get<SpriteRenderer>("Mover")->node->SetPosition({0.5f * float(frame % 3), 0, 0});
    Step();
    ASSERT_EQ(drawn.pixels, Screen::Capture().pixels) << "behind the veil, frame " << frame;
    ready.push_back(painter.Painting().IsReadyToUncover());
  }
  // Ready once the copy holds the stack, and from then on.
  EXPECT_FALSE(ready[1]);
  EXPECT_TRUE(ready.back());
  EXPECT_TRUE(std::ranges::is_sorted(ready));
  for (const long long count : pixels(FrameRecorder::Take())) EXPECT_LT(count, 5 * screen);
  Get<Image>("Veil")->color = {0, 0, 0, 0.5f};
  Step();
  const std::vector<long long> faded = pixels(FrameRecorder::Take());
  FrameRecorder::Stop();
  ASSERT_EQ(drawn.pixels, Screen::Capture().pixels) << "as the veil fades";
  EXPECT_TRUE(painter.Painting().IsStartedFromCopy());
  EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh());
  ASSERT_EQ(faded.size(), 1u);
  EXPECT_LT(faded[0], 5 * screen);
}

INSTANTIATE_TEST_SUITE_P(StillOrMovingBeneathHandedOnApartOrNot, VeiledCopyTest,
                         testing::Combine(testing::Bool(), testing::Bool()));

// A change across much of what the copy holds, behind a veil that hides the whole screen, is drawn into the
// copy a part a frame, as a copy drawn afresh there is, rather than mended all in one frame: behind the
// curtain before a level, the café's copy was mended across the screen in one frame, 4.1 million pixels
// beside the curtain's own 2.4 million.
TEST_F(DrawingTest, AWideChangeBehindAVeilGoesIntoTheCopyAPartAFrame) {
  std::string stack;
  for (int i = 0; i < 8; ++i)
    stack += fmt::format(R"(<SpriteRenderer plain="true" size="10" tint="#{:02x}{:02x}0080" order="{}"/>)",
                         32 * i, 255 - 32 * i, i + 1);
  BuildWorld(R"(<SpriteRenderer name="Wide" plain="true" size="10 6" tint="#00ffff80" order="0"/>)" + stack +
             R"(<SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="20"/>
                <Canvas referenceSize="100"><Image name="Veil" size="100" tint="#000"/></Canvas>)");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  constexpr long long screen = 100 * 100;
  FrameRecorder::Start(1);
  const auto step = [&](std::string_view when) { return StepFront(0, drawn, when); };
  for (int frame = 0; frame < 10; ++frame) EXPECT_LT(step("the copy starting behind the veil"), 4 * screen);
  ASSERT_TRUE(painter.Painting().IsReadyToUncover());
  Get<SpriteRenderer>("Wide")->color = {1, 1, 0, 0.5f};
  for (int frame = 0; frame < 10; ++frame)
    EXPECT_LT(step("behind the veil, after a wide change"), 4 * screen) << "frame " << frame;
  EXPECT_TRUE(painter.Painting().IsReadyToUncover());
  Get<Image>("Veil")->color = {0, 0, 0, 0.5f};
  step("as the veil fades");
  EXPECT_TRUE(painter.Painting().IsStartedFromCopy());
  EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh());
  FrameRecorder::Stop();
}

// A copy that a veil hides, drawn afresh, is not cleared where the quad drawn after the clearing writes over
// whole pixels unblended, as a level's background does: beneath the curtain, each copy of a level drawn
// afresh cleared the whole screen and then drew the background over all of it. What that quad leaves, one
// strip of it here, is cleared, and the copy shows as the scene drawn afresh once the veil fades.
TEST_F(DrawingTest, TheCopyBeneathAVeilIsClearedOnlyWhereTheBackgroundLeavesPixels) {
  BuildWorld(R"(<SpriteRenderer name="Back" plain="true" size="10" tint="#3a86d1" order="0"/>)" + Stack(1) +
             frontAndVeil);
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  constexpr long long screen = 100 * 100;
  FrameRecorder::Start(1);
  // The background whole, and then with a strip of 8 pixels on its left.
  for (const long long strip : {0, 8}) {
    Get<SpriteRenderer>("Back")->size = {10 - 0.1f * float(strip), 10};
    Get<SpriteRenderer>("Back")->node->SetPosition({0.05f * float(strip), 0, 0});
    Get<Image>("Veil")->color = {0, 0, 0, 1};
    long long pixels = 0;
    int frames = 0;
    for (; frames < 20 && (frames == 0 || !painter.Painting().IsReadyToUncover()); ++frames)
      pixels += StepFront(0, drawn, "behind the veil");
    ASSERT_TRUE(painter.Painting().IsReadyToUncover()) << strip;
    // The veil in each frame; into the copy, the background and the stack once each, and the strip cleared.
    EXPECT_EQ(pixels, frames * screen + (100 - strip) * 100 + 8 * screen + strip * 100) << strip;
    Get<Image>("Veil")->color = {0, 0, 0, 0.5f};
    StepFront(0, drawn, "as the veil fades");
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy()) << strip;
  }
  FrameRecorder::Stop();
}

// What a veil hides of a scene that is going is not drawn into the copy, for no frame shows it again; once
// the scene beneath is one to stay, it is, a part a frame.
TEST_F(DrawingTest, WhatAVeilHidesOfASceneThatIsGoingIsNotCopied) {
  std::string stack;
  for (int i = 0; i < 8; ++i)
    stack += fmt::format(R"(<SpriteRenderer plain="true" size="10" tint="#{:02x}{:02x}0080" order="{}"/>)",
                         32 * i, 255 - 32 * i, i);
  BuildWorld(stack + R"(<SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="20"/>
                        <Canvas referenceSize="100"><Image name="Veil" size="100" tint="#000"/></Canvas>)");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  constexpr long long screen = 100 * 100;
  FrameRecorder::Start(1);
  const auto step = [&](std::string_view when) { return StepFront(0, drawn, when); };
  Screen::SetGoingBeneathCover(true);
  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(step("behind the veil, going"), screen) << frame;
  EXPECT_FALSE(painter.Painting().IsReadyToUncover());
  Screen::SetGoingBeneathCover(false);
  for (int frame = 0; frame < 10; ++frame) EXPECT_LT(step("behind the veil, staying"), 5 * screen) << frame;
  EXPECT_TRUE(painter.Painting().IsReadyToUncover());
  FrameRecorder::Stop();
}

// The copy that takes in a veil across the screen keeps what it held beneath it, so that once the veil fades,
// which changes every pixel that the copy holds after it, the frame starts from that and draws the veil and
// what is over it, instead of all beneath afresh: in a level, the frame in which a banner over it began to
// go drew the level afresh into the copy, 5.8 million pixels at 1280×720. Where something small beneath it
// changes in that frame too, as an item's counter in the café does beneath the tasks popup that goes, that
// copy is mended where it changed: the café was drawn afresh into the copy, 4.9 million pixels.
class FadingVeilTest : public DrawingTest, public testing::WithParamInterface<bool> {};

TEST_P(FadingVeilTest, AFadingVeilStartsFromTheCopyOfWhatLiesBeneathIt) {
  const bool isChangedBeneath = GetParam();
  BuildWorld(Stack(0) +
             R"(<SpriteRenderer name="Item" plain="true" size="1" tint="#00f" order="10" position="3 3"/>
                <SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="20"/>
                <Canvas referenceSize="100"><Image name="Veil" size="100" tint="#00000000"/>
                <Image name="Panel" size="40" tint="#fff"/></Canvas>)");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  constexpr long long screen = 100 * 100;
  FrameRecorder::Start(1);
  const auto step = [&](std::string_view when) {
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    EXPECT_EQ(drawn.pixels, Screen::Capture().pixels) << when;
    const auto& counts = summary.longest.at(0).counts;
    const auto known = std::ranges::find(counts, "pixels", &std::pair<std::string, long long>::first);
    return known == counts.end() ? 0 : known->second;
  };
  for (int frame = 0; frame < 5; ++frame) step("without the veil");
  for (int frame = 0; frame < 5; ++frame) {
    Get<Image>("Veil")->color = {0, 0, 0, 0.1f * float(frame + 1)};
    step("as the veil comes");
  }
  for (int frame = 0; frame < 5; ++frame) step("with the veil");
  ASSERT_TRUE(painter.Painting().IsStartedFromCopy());
  for (int frame = 0; frame < 4; ++frame) {
    Get<Image>("Veil")->color = {0, 0, 0, 0.4f - 0.1f * float(frame)};
    if (isChangedBeneath) Get<SpriteRenderer>("Item")->color = {0, 0, 1 - 0.1f * float(frame + 1), 1};
    // The copy of what lies beneath, the veil and the panel, and the item's layers mended.
    EXPECT_LE(step("as the veil fades"), 2 * screen + 40 * 40 + 400 + (isChangedBeneath ? 12 * 12 * 12 : 0))
        << frame;
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy()) << frame;
    EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh()) << frame;
  }
  FrameRecorder::Stop();
}

INSTANTIATE_TEST_SUITE_P(DrawingTest, FadingVeilTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "ChangedBeneath" : "StillBeneath";
                         });

// A frame held while a veil hides the whole screen is not drawn, the one before standing for it, and the
// frames after draw what changed beneath meanwhile as if it had been: a level's build behind the curtain drew
// the curtain again after it, 19.3 ms in all. A frame held with nothing that hides the screen is drawn.
TEST_F(DrawingTest, AFrameHeldBehindAVeilIsNotDrawnAndWhatChangedBeneathComesInAfter) {
  std::string stack;
  for (int i = 0; i < 8; ++i)
    stack += fmt::format(R"(<SpriteRenderer plain="true" size="10" tint="#{:02x}{:02x}0080" order="{}"/>)",
                         32 * i, 255 - 32 * i, i);
  BuildWorld(stack + R"(<SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="20"/>
                        <Canvas referenceSize="100"><Image name="Veil" size="100" tint="#000"/></Canvas>)");
  ScenePainter painter;
  Picture drawn;
  int framesDrawn = 0;
  bool isHeld = false;
  Lifetime lifetime;
  Loop::On(Phase::Tick).Subscribe(lifetime, [&] {
    if (isHeld) Screen::HoldFrame();
  });
  // As the window draws.
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    if (painter.IsHeld()) return;
    drawn = DrawnBy(painter);
    ++framesDrawn;
  });
  Step(10);
  ASSERT_TRUE(painter.Painting().IsReadyToUncover());
  const Picture veiled = drawn;
  isHeld = true;
  Get<SpriteRenderer>("Front")->node->SetPosition({3, 2, 0});
  Step();
  EXPECT_EQ(framesDrawn, 10);
  EXPECT_EQ(drawn.pixels, veiled.pixels);
  isHeld = false;
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    ASSERT_EQ(drawn.pixels, Screen::Capture().pixels) << "behind the veil, frame " << frame;
  }
  EXPECT_TRUE(painter.Painting().IsReadyToUncover());
  Get<Image>("Veil")->color = {0, 0, 0, 0.5f};
  Step();
  EXPECT_EQ(drawn.pixels, Screen::Capture().pixels) << "as the veil fades";
  EXPECT_TRUE(painter.Painting().IsStartedFromCopy());
  EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh());

  isHeld = true;
  Get<SpriteRenderer>("Front")->node->SetPosition({-3, 2, 0});
  Step();
  EXPECT_EQ(framesDrawn, 22) << "with the veil half away";
  EXPECT_EQ(drawn.pixels, Screen::Capture().pixels);
}

// A change within what the copy holds, in a few quads, mends the copy where those quads were and are, rather
// than drawing all that it holds again, within a masked run too: in the café after a level, a counter's
// picture that came up had the whole café drawn again in one frame, 6.3 million pixels. It holds whether the
// quads move, come or go, and a change across the screen still draws it all afresh.
TEST_F(DrawingTest, AChangeWithinTheCopyMendsItOnlyWhereTheChangedQuadsDraw) {
  std::string stack;
  for (int i = 0; i < 8; ++i)
    stack += fmt::format(
        R"(<SpriteRenderer name="Layer{}" plain="true" size="10" tint="#{:02x}{:02x}0080" order="{}"/>)", i,
        32 * i, 255 - 32 * i, 2 * i);
  BuildWorld(stack + R"(<SpriteMask size="4"/>
                        <SpriteRenderer name="Masked" plain="true" size="2 1" tint="#ff0" masking="inside" order="5"/>
                        <SpriteRenderer name="Early" plain="true" size="1" tint="#00ffff80" order="7"/>
                        <SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="20"/>)");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  constexpr long long screen = 100 * 100;
  FrameRecorder::Start(1);
  const auto step = [&](std::string_view when) { return StepFront(3, drawn, when); };
  for (int i = 0; i < 3; ++i) step("the front moving");
  EXPECT_LT(step("the front moving"), 2 * screen);
  EXPECT_TRUE(painter.Painting().IsStartedFromCopy());
  const Ref<SpriteRenderer> early = Get<SpriteRenderer>("Early");
  const std::pair<std::string_view, std::function<void()>> changes[] = {
      {"moving", [&] { early->node->SetPosition({1.5f, -1, 0}); }},
      {"changing colour", [&] { early->color = {1, 1, 0, 0.5f}; }},
      {"going", [&] { early->node->SetActive(false); }},
      {"coming back", [&] { early->node->SetActive(true); }},
      {"changing colour within a mask", [&] { Get<SpriteRenderer>("Masked")->color = {1, 0, 1, 1}; }}};
  for (const auto& [when, change] : changes) {
    change();
    EXPECT_LT(step(when), 2 * screen) << when;
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy()) << when;
    EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh()) << when;
    EXPECT_LT(step(when), 2 * screen) << "after " << when;
  }
  Get<SpriteRenderer>("Layer2")->color = {0, 0, 1, 0.5f};
  EXPECT_GT(step("a layer changing"), 5 * screen);
  EXPECT_TRUE(painter.Painting().IsCopyDrawnAfresh());
  step("after a layer changed");
  EXPECT_LT(step("after a layer changed"), 2 * screen);
  FrameRecorder::Stop();
}

// Changes within the copy in places apart mend it in each place alone, and quads that fall into other calls
// mend it only where they draw: in the café after a level, a counter's picture that came up split the calls
// around it, and the copy was mended across all that those calls drew, 1280 by 479 pixels. Quads that swap
// their order mend it where they overlap.
TEST_F(DrawingTest, ChangesApartWithinTheCopyMendItOnlyWhereEachDraws) {
  std::string stack;
  for (int i = 0; i < 8; ++i)
    stack += fmt::format(R"(<SpriteRenderer plain="true" size="10" tint="#{:02x}{:02x}0080" order="{}"/>)",
                         32 * i, 255 - 32 * i, 2 * i);
  BuildWorld(stack + R"(<SpriteRenderer name="Left" plain="true" size="1" tint="#00ffff80" order="3"/>
                        <SpriteRenderer name="Right" plain="true" size="1" tint="#ff00ff80" order="9"/>
                        <SpriteRenderer name="Under" plain="true" size="2" tint="#ffff0080" order="11"/>
                        <SpriteRenderer name="Over" plain="true" size="2" tint="#0000ff80" order="13"/>
                        <SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="20"/>)");
  Get<SpriteRenderer>("Left")->node->SetPosition({-4, -4, 0});
  Get<SpriteRenderer>("Right")->node->SetPosition({4, 4, 0});
  Get<SpriteRenderer>("Under")->node->SetPosition({-3, 3, 0});
  Get<SpriteRenderer>("Over")->node->SetPosition({-2.5f, 3.5f, 0});
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  constexpr long long screen = 100 * 100;
  FrameRecorder::Start(1);
  const auto step = [&](std::string_view when) { return StepFront(0, drawn, when); };
  for (int i = 0; i < 4; ++i) step("the front moving");
  Picture picture(8, 8);
  std::ranges::fill(picture.pixels, Picture::Pixel{200, 90, 30, 255});
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 8);
  const Ref<SpriteRenderer> left = Get<SpriteRenderer>("Left"), right = Get<SpriteRenderer>("Right");
  const std::pair<std::string_view, std::function<void()>> changes[] = {
      {"two quads apart changing colour",
       [&] {
         left->color = {1, 1, 0, 0.5f};
         right->color = {0, 1, 0, 0.5f};
       }},
      {"a picture coming up among plain quads", [&] { right->sprite = sprite; }},
      {"a picture going from among plain quads", [&] { right->sprite.reset(); }},
      {"a quad moving across the screen", [&] { left->node->SetPosition({4, -4, 0}); }},
      {"two overlapping quads swapping their order", [&] {
         Get<SpriteRenderer>("Under")->sorting.order = 14;
         Get<SpriteRenderer>("Over")->sorting.order = 11;
       }}};
  for (const auto& [when, change] : changes) {
    change();
    EXPECT_LT(step(when), 2 * screen) << when;
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy()) << when;
    EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh()) << when;
    EXPECT_LT(step(when), 2 * screen) << "after " << when;
  }
  FrameRecorder::Stop();
}

// Mending the copy where a spot changes passes over calls that draw nothing there, as a picture drawn
// elsewhere at another sampler than before. Their sampler is left as it was until they draw: the device binds
// a texture to change its sampler, and took the picture drawn last as still bound, so that the next call of
// that picture, which does draw there, sampled the other one. The cookbook's cards, mended where their
// dishes came up, were drawn from the dishes' textures, black where opaque and nothing round that.
TEST_F(DrawingTest, MendingTheCopySamplesEachCallsOwnPictureWhereOthersDrawNothing) {
  // The blue picture texel for pixel in a corner, and stretched beside the second red one, which it overlaps
  // so that the two red ones fall into calls apart; the spot lies across the two red ones alone.
  BuildWorld(Stack(0) + R"(<Canvas referenceSize="100">
                             <Image name="Sharp" size="20" position="30 30"/>
                             <Image name="First" size="25" position="-20 0"/>
                             <Image name="Smooth" size="25" position="25 0"/>
                             <Image name="Second" size="25" position="5 0"/>
                             <Image name="Spot" size="6" position="-7.5 0" tint="#0f0"/>
                             <Image name="Front" size="20" position="0 -30" tint="#f0f"/>
                           </Canvas>)");
  const auto solid = [](Picture::Pixel pixel) {
    Picture picture(20, 20);
    std::ranges::fill(picture.pixels, pixel);
    return Sprite::FromImage(picture.EncodePng(), 10);
  };
  const std::shared_ptr<Sprite> red = solid({255, 0, 0, 255}), blue = solid({0, 0, 255, 255});
  for (const auto& [name, sprite] :
       {std::pair{"Sharp", blue}, {"First", red}, {"Smooth", blue}, {"Second", red}})
    Get<Image>(name)->SetSprite(sprite);
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  const Ref<Image> front = Get<Image>("Front"), spot = Get<Image>("Spot");
  const auto step = [&](std::string_view when) {
    front->node->SetPosition({float(frontSteps++ % 3) * 5, -30, 0});
    Step();
    const Picture captured = Screen::Capture();
    EXPECT_EQ(std::ranges::mismatch(drawn.pixels, captured.pixels).in1 - drawn.pixels.begin(),
              std::ssize(drawn.pixels))
        << "the first pixel that differs from the scene drawn afresh, " << when;
  };
  for (int i = 0; i < 4; ++i) step("the front moving");
  int mended = 0;
  for (int i = 0; i < 4; ++i) {
    spot->color = i % 2 ? Color{0, 1, 0, 1} : Color{1, 1, 0, 1};
    step(fmt::format("the spot changing colour, {}", i));
    mended += painter.Painting().IsStartedFromCopy() && !painter.Painting().IsCopyDrawnAfresh();
  }
  EXPECT_EQ(mended, 4) << "frames whose copy was mended";
  EXPECT_EQ(Seen({{-1.25f, 0}, {-0.75f, 0}, {-0.25f, 0}, {2.5f, 0}, {3, 3}}), "f00 0f0 f00 00f 00f");
}

// Small changes apart that come in every frame within the copy cost the renderer no more than drawing the
// copy afresh would, in calls, quads and pixels: in the café after a level, boxes of a few pixels each were
// mended apart in almost every frame, each pass handing on the calls that reach into it again, and drawing
// took longer than where one box took them all in.
TEST_F(DrawingTest, SmallChangesInEveryFrameCostTheRendererNoMoreThanDrawingTheCopyAfresh) {
  std::string scene;
  for (int i = 0; i < 40; ++i)
    scene += fmt::format(
        R"(<SpriteRenderer name="Strip{}" plain="{}" size="10 0.8" tint="#00ff0080" order="{}"/>)", i,
        i % 2 ? "true" : "false", i);
  for (int i = 0; i < 8; ++i)
    scene += fmt::format(R"(<SpriteRenderer name="Spot{}" plain="true" size="0.4" order="{}"/>)", i, 50 + i);
  BuildWorld(scene + R"(<SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="100"/>)");
  // Every other strip is plain, so that each is a call of its own.
  Picture picture(8, 8);
  std::ranges::fill(picture.pixels, Picture::Pixel{200, 90, 30, 128});
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(picture.EncodePng(), 8);
  for (int i = 0; i < 40; i += 2) Get<SpriteRenderer>(fmt::format("Strip{}", i))->sprite = sprite;
  for (int i = 0; i < 8; ++i)
    Get<SpriteRenderer>(fmt::format("Spot{}", i))->node->SetPosition({-4.2f + 1.2f * float(i), 0, 0});
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  FrameRecorder::Start(1);
  int frame = 0;
  struct Work {
    long long calls = 0, quads = 0, pixels = 0;
  };
  const auto step = [&](std::string_view when, bool isChanging) {
    Get<SpriteRenderer>("Front")->node->SetPosition({0.5f * float(frame % 3), 3, 0});
    for (int i = 0; i < 8 && isChanging; ++i) {
      Get<SpriteRenderer>(fmt::format("Spot{}", i))->color =
          frame % 2 ? Color{1, 1, 0, 0.5f} : Color{0, 1, 1, 0.5f};
    }
    ++frame;
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    EXPECT_EQ(drawn.pixels, Screen::Capture().pixels) << when;
    Work work;
    for (const auto& [what, count] : summary.longest.at(0).counts) {
      if (what == "calls") work.calls = count;
      if (what == "quads") work.quads = count;
      if (what == "pixels") work.pixels = count;
    }
    return work;
  };
  std::optional<Work> afresh;
  for (int i = 0; i < 4; ++i) {
    const Work work = step("the copy starting", false);
    if (painter.Painting().IsCopyDrawnAfresh()) afresh = work;
  }
  ASSERT_TRUE(afresh);
  for (int i = 0; i < 12; ++i) {
    const Work work = step("the spots changing", true);
    EXPECT_LE(work.calls, afresh->calls) << "frame " << frame;
    EXPECT_LE(work.quads, afresh->quads) << "frame " << frame;
    EXPECT_LE(work.pixels, afresh->pixels) << "frame " << frame;
  }
  FrameRecorder::Stop();
}

// A change at the copy's end that comes in frame after frame, once mending it no longer pays, cuts the copy
// back to before it by mending where the change drew, instead of drawing all before it afresh: in a level,
// the copy was drawn afresh and shown every few seconds, 3.6 to 3.9 million pixels in that frame.
TEST_F(DrawingTest, AChangeThatKeepsComingAtTheCopysEndCutsItBackWithoutDrawingItAfresh) {
  BuildWorld(Stack(0) + R"(<SpriteRenderer name="Glow" plain="true" size="1" tint="#00ffff80" order="8"/>
                           <SpriteRenderer name="Front" plain="true" size="2" tint="#f0f" order="20"/>)");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  FrameRecorder::Start(1);
  for (int frame = 0; frame < 4; ++frame) StepFront(3, drawn, "the copy starting");
  ASSERT_TRUE(painter.Painting().IsStartedFromCopy());
  for (int frame = 0; frame < 16; ++frame) {
    Get<SpriteRenderer>("Glow")->color = frame % 2 ? Color{1, 1, 0, 0.5f} : Color{0, 1, 1, 0.5f};
    // The front and the glow, the copy shown, and the glow's box mended: less than two screens.
    EXPECT_LT(StepFront(3, drawn, "the glow changing"), 2 * 100 * 100) << "frame " << frame;
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy()) << "frame " << frame;
    EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh()) << "frame " << frame;
  }
  FrameRecorder::Stop();
}

// Letters new to the atlas leave the copy that the frame starts from as it is, for they go where no letter
// drawn before samples: a text in front of the world that showed new letters had all behind it drawn again.
TEST_F(DrawingTest, NewLettersInFrontOfTheCopyLeaveItAsItIs) {
  BuildWorld(R"(<SpriteRenderer plain="true" size="10" tint="#ff000080" order="0"/>
                <SpriteRenderer plain="true" size="10" tint="#00ff0080" order="1"/>
                <SpriteRenderer plain="true" size="10" tint="#0000ff80" order="2"/>
                <Canvas referenceSize="100"><Label name="Words" text="A" size="30 20"/></Canvas>)");
  ScenePainter painter;
  int frame = 0;
  for (const char* words : {"B", "C", "D", "E", "F"}) {
    Get<Label>("Words")->SetText(words);
    const Picture seen = DrawnBy(painter);
    const Picture fresh = Screen::Capture();
    ASSERT_EQ(seen.pixels, fresh.pixels) << words;
    if (++frame < 3) continue;
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy()) << words;
    EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh()) << words;
  }
}

// Pictures new to the device leave the copy that the frame starts from as it is, whether they go onto a
// sheet, as the world's do, or into a texture of their own: neither is where a quad drawn before samples. In
// the café's first frames each picture that came up had all that stays behind it drawn again.
TEST_F(DrawingTest, PicturesNewToTheDeviceInFrontOfTheCopyLeaveItAsItIs) {
  BuildWorld(R"(<SpriteRenderer plain="true" size="10" tint="#ff000080" order="0"/>
                <SpriteRenderer plain="true" size="10" tint="#00ff0080" order="1"/>
                <SpriteRenderer plain="true" size="10" tint="#0000ff80" order="2"/>
                <SpriteRenderer name="Flag" size="2" order="3"/>
                <Canvas referenceSize="100"><Image name="Icon" size="20"/></Canvas>)");
  ScenePainter painter;
  std::vector<std::shared_ptr<Sprite>> shown;  // none goes, which would let the copy go
  for (int frame = 0; frame < 6; ++frame) {
    for (const bool isWorld : {true, false}) {
      Picture picture(8, 8);
      std::ranges::fill(picture.pixels,
                        Picture::Pixel{uint8_t(40 * frame), uint8_t(isWorld ? 255 : 0), 90, 255});
      shown.push_back(Sprite::FromImage(picture.EncodePng(), 4));
    }
    Get<SpriteRenderer>("Flag")->sprite = shown[shown.size() - 2];
    Get<Image>("Icon")->SetSprite(shown.back());
    const Picture seen = DrawnBy(painter);
    const Picture fresh = Screen::Capture();
    ASSERT_EQ(seen.pixels, fresh.pixels) << frame;
    if (frame < 2) continue;
    EXPECT_TRUE(painter.Painting().IsStartedFromCopy()) << frame;
    EXPECT_FALSE(painter.Painting().IsCopyDrawnAfresh()) << frame;
  }
}

TEST_F(DrawingTest, MasksCutInsideAndOutsideButOnlyInTheirGroup) {
  BuildWorld(R"(<SpriteMask size="2 10"/>
                <SpriteRenderer plain="true" size="10 2" position="0 3" tint="#f00" masking="inside"/>
                <SpriteRenderer plain="true" size="10 2" tint="#0f0" masking="outside"/>
                <SortingGroup><SpriteMask size="2 10" position="3 0"/>
                  <SpriteRenderer plain="true" size="10 2" position="0 -3" tint="#00f" masking="inside"/></SortingGroup>)");
  EXPECT_EQ(Seen({{0, 3}, {3, 3}, {0, 0}, {3, 0}, {3, -3}, {-3, -3}}), "f00 000 000 0f0 00f 000");
}

// A masked run's layers are cleared only where they are read, wherever the run lies from frame to frame: a
// level's tutorial fade cleared both layers whole whenever it was drawn, and the third level's frames, which
// draw it afresh, drew 4.69 million pixels on average at 1280 by 720, where 3.48 million once cleared so.
TEST_F(DrawingTest, AMaskedRunClearsItsLayersOnlyWhereTheyAreRead) {
  BuildWorld(R"(<SpriteMask name="Mask" size="2"/>
                <SpriteRenderer name="Inside" plain="true" size="4 1" tint="#f00" masking="inside"/>
                <SpriteRenderer name="Outside" plain="true" size="1 4" tint="#0f0" masking="outside"/>)");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  constexpr long long screen = 100 * 100;
  FrameRecorder::Start(1);
  for (const float x : {-3.f, 0.f, 3.f, -1.f}) {
    for (const char* name : {"Mask", "Inside", "Outside"}) Get<Component>(name)->node->SetPosition({x, 0, 0});
    Step();
    const FrameRecorder::Summary summary = FrameRecorder::Take();
    EXPECT_EQ(drawn.pixels, Screen::Capture().pixels) << x;
    EXPECT_EQ(Seen({{x, 0}, {x, 1.5f}, {x + 1.5f, 0}, {x - 1.5f, 0}, {x, -1.5f}}), "f00 0f0 000 000 0f0")
        << x;
    const auto& counts = summary.longest.at(0).counts;
    const auto pixels = std::ranges::find(counts, "pixels", &std::pair<std::string, long long>::first);
    ASSERT_NE(pixels, counts.end());
    EXPECT_LT(pixels->second, 3 * screen / 2) << x;
  }
  FrameRecorder::Stop();
}

// A level's tutorial fade, a veil over the whole screen kept outside the holes that masks cut into it, with a
// run kept inside the same masks beneath it. Whatever its layers held before, and wherever the holes and the
// runs lie from frame to frame, on the screen and off its edges, a frame that clears the layers only where
// they are read and the first quad of each does not write over, and draws that quad unblended, looks as one
// drawn into layers cleared whole and blended into throughout, at every screen size, the veil's edges on the
// screen too: stand-ins far off the screen, one in each layer, each in the call of the first quad drawn
// there, have the frames drawn afresh for that blend their first quads.
class MaskedFadeTest : public DrawingTest, public testing::WithParamInterface<glm::ivec2> {};

TEST_P(MaskedFadeTest, LooksAsIfItsLayersWereClearedWholeAndBlendedInto) {
  Screen::Resize(GetParam().x, GetParam().y);
  BuildWorld(R"(<SpriteRenderer name="Beneath" plain="true" size="7 9" tint="#3a86d1"/>
                <SpriteMask name="Hole" size="2"/>
                <SpriteMask name="Square" size="1.5" position="2.3 -1.7"/>
                <SpriteRenderer name="Shown" plain="true" size="3 1.3" tint="#45a83480" masking="inside" order="1"/>
                <SpriteRenderer name="Veil" plain="true" size="60 40" tint="#1c0d069e" masking="outside" order="2"/>
                <Node name="StandIns">
                  <SpriteMask size="1" position="80 0"/>
                  <SpriteRenderer plain="true" size="1" position="80 0" tint="#ffffff80" masking="inside" order="1"/>
                  <SpriteRenderer plain="true" size="1" position="80 0" tint="#ffffff80" masking="outside" order="2"/>
                </Node>)");
  Device& device = Device::Current();
  const auto fillLayers = [&](SDL_Color color) {
    device.BeginFrame(Screen::Size());
    for (const Device::Layer layer : {Device::Layer::Content, Device::Layer::Mask}) {
      SDL_SetRenderTarget(device.Native(), device.LayerTexture(layer));
      SDL_SetRenderDrawColor(device.Native(), color.r, color.g, color.b, color.a);
      SDL_RenderClear(device.Native());
    }
    SDL_SetRenderTarget(device.Native(), nullptr);
  };
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] {
    // What earlier runs may have left: an opaque colour that nothing here draws, and a mask everywhere.
    fillLayers({255, 0, 255, 255});
    drawn = DrawnBy(painter);
  });
  const Ref<Node> standIns = drive::Require("StandIns");
  standIns->SetActive(false);
  const auto move = [&](const char* name, Vec2 to) {
    return [=] { Get<Component>(name)->node->SetPosition({to, 0}); };
  };
  const std::pair<const char*, std::function<void()>> frames[] = {
      {"held still", [] {}},
      {"held still again", [] {}},
      {"the hole moved", move("Hole", {0.37f, 0.21f})},
      {"the hole moved again", move("Hole", {-1.13f, 0.6f})},
      {"the hole over the other", move("Hole", {1.9f, -1.2f})},
      {"the hole past the edge", move("Hole", {4.6f, 4.55f})},
      {"the run inside moved", move("Shown", {-3.8f, 0.4f})},
      {"the run inside off its masks", move("Shown", {-3.8f, 3.9f})},
      {"the veil darker", [&] { Get<SpriteRenderer>("Veil")->color = {0.1f, 0.05f, 0.02f, 0.8f}; }},
      {"the veil's side within the screen", move("Veil", {-26.63f, 0})},
      {"the veil's top within the screen", move("Veil", {0.41f, -17.45f})},
      {"the hole back", move("Hole", {0, 0})},
  };
  for (const auto& [when, change] : frames) {
    change();
    Step();
    fillLayers({0, 0, 0, 0});
    standIns->SetActive(true);
    const Picture whole = Screen::Capture();
    standIns->SetActive(false);
    ASSERT_EQ(drawn.pixels.size(), whole.pixels.size()) << when;
    for (size_t i = 0; i < whole.pixels.size(); ++i)
      ASSERT_EQ(drawn.pixels[i], whole.pixels[i])
          << when << " at " << i % whole.width << "," << i / whole.width;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MaskedFadeTest,
                         testing::Values(glm::ivec2(100, 100), glm::ivec2(123, 77), glm::ivec2(64, 151)),
                         [](const auto& size) { return fmt::format("{}x{}", size.param.x, size.param.y); });

TEST_F(DrawingTest, UiIsClippedFadedAndCutOut) {
  BuildWorld(
      R"(<Canvas referenceSize="100"><ClipRect size="80 60" anchor="top"><CanvasGroup alpha="0.4"><Image name="Veil" size="200"/></CanvasGroup></ClipRect></Canvas>)");
  Get<Image>("Veil")->cutOut = Rect{{0.5, 0.5}, {1, 1}};
  EXPECT_EQ(Seen({{-2, 4}, {2, 4}, {2, 0}, {2, -2}, {-4.5, 4}}), "666 000 666 000 000");
}

TEST_F(DrawingTest, ParticlesKeepTimeWhetherOrNotTheyAreDrawn) {
  BuildWorld(
      R"(<ParticleSystem name="Spark" burst="1" duration="0.5" lifetime="3" speed="2" direction="0" spread="0" size="1"/>)");
  const Ref<ParticleSystem> spark = Get<ParticleSystem>("Spark");
  RunFor(1);
  EXPECT_EQ(Seen({{0, 0}, {2, 0}}), "000 fff");
  EXPECT_FALSE(spark->IsEmitting());
  EXPECT_TRUE(spark->IsAlive());
  RunFor(2.6);
  EXPECT_FALSE(spark->IsAlive());

  spark->Play();
  EXPECT_EQ(Seen({{0, 0}, {2, 0}}), "fff 000");
}

// Drawing passes by the subtrees that hold nothing drawn, by a count that each change of the hierarchy keeps.
TEST_F(DrawingTest, WhatIsDrawnIsCountedThroughEveryChangeOfTheHierarchy) {
  BuildWorld(R"(<Node name="Bare"><Node name="Deeper"/></Node>
                <Node name="Holder"><SpriteRenderer name="Green" plain="true" size="2" tint="#0f0"/></Node>)");
  const Ref<Node> bare = drive::Require("Bare"), deeper = drive::Require("Deeper");
  const Ref<Node> holder = drive::Require("Holder"), green = drive::Require("Green");
  const Ref<Node> root = holder->Parent();
  const auto counts = [&] {
    return fmt::format("{} {} {} {}", root->DrawnComponentCountWithin(), bare->DrawnComponentCountWithin(),
                       deeper->DrawnComponentCountWithin(), holder->DrawnComponentCountWithin());
  };
  EXPECT_EQ(counts(), "1 0 0 1");

  green->SetParent(deeper);
  EXPECT_EQ(counts(), "1 1 1 0");
  EXPECT_EQ(Seen({{0, 0}}), "0f0");

  const Ref<SpriteRenderer> red = holder->Add<SpriteRenderer>();
  red->plain = true;
  red->size = Vec2(2);
  red->color = {1, 0, 0, 1};
  holder->localPosition = Vec3(3, 0, 0);
  holder->Add<Billboard>()->SetEnabled(false);
  EXPECT_EQ(counts(), "3 1 1 2");
  EXPECT_EQ(Seen({{0, 0}, {3, 0}}), "0f0 f00");

  green->Get<SpriteRenderer>()->SetEnabled(false);
  EXPECT_EQ(counts(), "3 1 1 2");
  EXPECT_EQ(Seen({{0, 0}}), "000");
  green->Get<SpriteRenderer>()->SetEnabled(true);
  EXPECT_EQ(Seen({{0, 0}}), "0f0");

  red->DestroyComponent();
  Step();
  EXPECT_EQ(counts(), "2 1 1 1");
  EXPECT_EQ(Seen({{3, 0}}), "000");

  deeper->SetParent(holder, Node::KeepWorldPose);
  EXPECT_EQ(counts(), "2 0 1 2");
  bare->SetParent(deeper);
  EXPECT_EQ(counts(), "2 0 1 2");
  EXPECT_EQ(Seen({{0, 0}}), "0f0");

  green->Destroy();
  Step();
  EXPECT_EQ(counts(), "1 0 0 1");
  EXPECT_EQ(Seen({{0, 0}}), "000");

  const Ref<Node> kept = Node::Create("Kept", holder);
  kept->Add<SpriteRenderer>()->plain = true;
  kept->Get<SpriteRenderer>()->size = Vec2(2);
  EXPECT_EQ(counts(), "2 0 0 2");
  kept->KeepAcrossScenes();
  EXPECT_EQ(counts(), "1 0 0 1");
  EXPECT_EQ(kept->DrawnComponentCountWithin(), 1);
  EXPECT_EQ(Seen({{3, 0}}), "fff");
  kept->DestroyNow();
  EXPECT_EQ(Seen({{3, 0}}), "000");
}

TEST_F(DrawingTest, AMissingSpriteOrSoundIsLoggedOnceAndTheRestGoesOn) {
  BuildWorld(R"(<SpriteRenderer plain="true" size="10" tint="#00f"/>
                <Each n="1 2"><SpriteRenderer sprite="icons/nothing" size="2" order="{n}"/>
                  <AudioSource clip="hush" playOnEnable="true"/></Each>)");
  Step();
  EXPECT_EQ(Seen({{0, 0}}), "00f");
  EXPECT_THAT(TakeLog(LogType::Error),
              testing::UnorderedElementsAre(R"(Missing asset: Sprite "icons/nothing")",
                                            R"(Missing asset: AudioClip "hush")"));
}

// The software renderer's threads, which the main thread wakes to draw each frame, never take its core from
// it as they wake; the thread that made the device keeps its own class.
TEST_F(DrawingTest, TheRenderersThreadsNeverTakeACoreAsTheyWake) {
  Device::Current();
  std::vector<std::string> renderers;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (!name.starts_with("llvmpipe")) continue;
    renderers.push_back(name);
    EXPECT_EQ(sched_getscheduler(std::stoi(task.path().filename())), SCHED_BATCH) << name;
  }
  if (renderers.empty())
    GTEST_SKIP() << "The renderer is not the software one: it has no threads of its own.";
  EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}

}  // namespace
