#include <random>

#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/render/Device.h"
#include "engine/render/ScenePainter.h"
#include "engine/ui/Ui.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

// What an opaque quad hides is left out of the drawing, which must change no pixel. A colour a thousandth
// short of opaque premultiplies to the same bytes, so that a quad of it draws the same pixels, but hides
// nothing: each scene is drawn with its opaque colours, in frames one after another as a window draws them,
// and compared with the same scene drawn once with those colours a thousandth short.
class CullingTest : public ScreenTest {
 protected:
  CullingTest() { Screen::Resize(100, 100); }
};

// Random panels over the world, a masked sprite and a text: plain, of an opaque picture, of one with clear
// column, or of a large one that the painter keeps a copy of; turned or not; clipped or not; opaque or half
// transparent. Frames after the first start from a copy of the frame before.
TEST_F(CullingTest, WhatOpaqueQuadsHideIsLeftOutWithoutAPixelChanging) {
  Picture filled(16, 16), holed(16, 16), large(160, 160);
  for (int i = 0; i < 16 * 16; ++i) {
    filled.pixels[i] = {uint8_t(i * 7), uint8_t(i * 13), 255, 255};
    holed.pixels[i] = i % 4 == 1 ? Picture::Pixel{} : Picture::Pixel{255, uint8_t(i), 0, 255};
  }
  for (int i = 0; i < 160 * 160; ++i) large.pixels[i] = {uint8_t(i % 160 * 3), uint8_t(i / 160 * 5), 40, 255};
  const std::shared_ptr<Sprite> sprites[] = {nullptr, Sprite::FromImage(filled.EncodePng(), 1),
                                             Sprite::FromImage(holed.EncodePng(), 1),
                                             Sprite::FromImage(large.EncodePng(), 1)};
  std::mt19937 random(1);
  const auto uniform = [&](float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random);
  };
  int fromCopy = 0;
  for (int scene = 0; scene < 200 && !HasFailure(); ++scene) {
    std::string panels;
    const int count = 2 + int(random() % 6);
    for (int i = 0; i < count; ++i) {
      const std::string panel =
          fmt::format(R"(<Image name="Panel{}" size="{} {}"/>)", i, uniform(3, 160), uniform(3, 160));
      panels += random() % 4 == 0
                    ? fmt::format(R"(<ClipRect size="{} {}" position="{} {}">{}</ClipRect>)", uniform(5, 100),
                                  uniform(5, 100), uniform(-40, 40), uniform(-40, 40), panel)
                    : panel;
    }
    const Ref<Node> root = Build(fmt::format(
        R"(<Camera position="0 0 -10" layers="Default Top"/>
           <SpriteRenderer plain="true" size="10" tint="#f00"/>
           <SpriteMask size="4"/>
           <SpriteRenderer plain="true" size="6 2" tint="#ff0" masking="inside" order="3"/>
           <Canvas referenceSize="100">{}<Label text="Hi" size="30 20"/></Canvas>)",
        panels));
    std::vector<Color> colors;
    for (int i = 0; i < count; ++i) {
      const Ref<Image> panel = Get<Image>(fmt::format("Panel{}", i));
      panel->SetSprite(sprites[random() % std::size(sprites)]);
      // Some cover the screen, which hides all that was drawn before them.
      const float away = random() % 3 ? 50.f : 5.f;
      panel->node->SetPosition({uniform(-away, away), uniform(-away, away), 0});
      if (random() % 2) panel->node->SetEulerAngles({0, 0, uniform(0, 360)});
      // Whole or no red, green and blue, which premultiply alike at both opacities.
      colors.push_back(
          {float(random() % 2), float(random() % 2), float(random() % 2), random() % 4 ? 1.f : 0.5f});
    }
    const auto paint = [&](float opaque) {
      for (int i = 0; i < count; ++i) {
        Color color = colors[i];
        if (color.a == 1) color.a = opaque;
        Get<Image>(fmt::format("Panel{}", i))->color = color;
      }
    };
    paint(1);
    ScenePainter painter;
    std::vector<Picture> frames;
    bool isFromCopy = false;
    for (int frame = 0; frame < 4; ++frame) {
      frames.push_back(DrawnBy(painter));
      isFromCopy |= painter.Painting().IsStartedFromCopy();
    }
    fromCopy += isFromCopy;
    paint(0.999f);
    const Picture hidingNothing = Screen::Capture();
    for (size_t frame = 0; frame < frames.size(); ++frame) {
      const auto differs = std::ranges::mismatch(frames[frame].pixels, hidingNothing.pixels).in1;
      if (differs == frames[frame].pixels.end()) continue;
      const auto at = differs - frames[frame].pixels.begin();
      ADD_FAILURE() << "scene " << scene << ", frame " << frame << ", at " << at % 100 << "," << at / 100
                    << ":\n"
                    << panels;
      break;
    }
    root->DestroyNow();
    Step();
  }
  EXPECT_GT(fromCopy, 100) << "frames drawn from a copy";
}

// What opaque panels overwrite of a veil beneath them, and of the copy that the frame starts from, is not
// drawn: the copy and a plain veil are drawn round each panel, cut along whole pixels' edges, and a veil of a
// picture clipped to each part round them, which must change no pixel. Panels at places and of sizes between
// whole pixels, plain or of an opaque picture, clipped or not, turned or not, over a veil, plain or of a
// picture, turned or not, whose colour changes in every frame, so that the frames after the first start from
// the copy of the world beneath; on screens of an even and an odd size.
TEST_F(CullingTest, WhatOpaquePanelsOverwriteOfAVeilAndOfTheCopyIsNotDrawnWithoutAPixelChanging) {
  Picture filled(16, 16);
  for (int i = 0; i < 16 * 16; ++i) filled.pixels[i] = {uint8_t(i * 7), uint8_t(i * 13), 255, 255};
  const std::shared_ptr<Sprite> sprites[] = {nullptr, Sprite::FromImage(filled.EncodePng(), 1)};
  std::string world;
  for (int i = 0; i < 8; ++i)
    world += fmt::format(R"(<SpriteRenderer plain="true" size="{} 7" tint="#{:02x}{:02x}0080" order="{}"/>)",
                         4 + i, 32 * i, 255 - 32 * i, i);
  std::mt19937 random(2);
  const auto uniform = [&](float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random);
  };
  int fromCopy = 0;
  long long drawnWithPanels = 0, drawnHidingNothing = 0;
  for (int scene = 0; scene < 60 && !HasFailure(); ++scene) {
    if (scene % 2) Screen::Resize(123, 77);
    std::string panels;
    const int count = 1 + int(random() % 4);
    for (int i = 0; i < count; ++i) {
      const std::string panel =
          fmt::format(R"(<Image name="Panel{}" size="{} {}" position="{} {}"/>)", i, uniform(8, 70),
                      uniform(8, 70), uniform(-40, 40), uniform(-40, 40));
      panels += random() % 4 == 0
                    ? fmt::format(R"(<ClipRect size="{} {}" position="{} {}">{}</ClipRect>)", uniform(20, 90),
                                  uniform(20, 90), uniform(-20, 20), uniform(-20, 20), panel)
                    : panel;
    }
    const Ref<Node> root = Build(fmt::format(
        R"(<Camera position="0 0 -10" layers="Default Top"/>{}
           <Canvas referenceSize="100"><Image name="Veil" size="{} {}" position="{} {}"/>{}</Canvas>)",
        world, uniform(60, 130), uniform(60, 130), uniform(-10, 10), uniform(-10, 10), panels));
    for (int i = 0; i < count; ++i) {
      const Ref<Image> panel = Get<Image>(fmt::format("Panel{}", i));
      panel->SetSprite(sprites[random() % std::size(sprites)]);
      if (random() % 6 == 0) panel->node->SetEulerAngles({0, 0, uniform(0, 360)});
    }
    const Ref<Image> veiling = Get<Image>("Veil");
    veiling->SetSprite(sprites[random() % std::size(sprites)]);
    if (random() % 4 == 0) veiling->node->SetEulerAngles({0, 0, uniform(0, 360)});
    const auto paint = [&](float opaque) {
      for (int i = 0; i < count; ++i)
        Get<Image>(fmt::format("Panel{}", i))->color = {float(i % 2), 1, float(i / 2 % 2), opaque};
    };
    const auto veil = [&](int frame) {
      Get<Image>("Veil")->color = {0.2f, 0, 0.6f, 0.3f + 0.05f * float(frame)};
    };
    // The frames a window draws, with what each counts, and the same drawn afresh with panels that hide
    // nothing.
    const auto frames = [&](float opaque, std::vector<Picture>& drawn) {
      paint(opaque);
      ScenePainter painter;
      Lifetime lifetime;
      Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn.push_back(DrawnBy(painter)); });
      FrameRecorder::Start(1);
      long long pixels = 0;
      for (int frame = 0; frame < 5; ++frame) {
        veil(frame);
        Step();
        const FrameRecorder::Summary summary = FrameRecorder::Take();
        const auto& counts = summary.longest.at(0).counts;
        pixels += std::ranges::find(counts, "pixels", &std::pair<std::string, long long>::first)->second;
        fromCopy += painter.Painting().IsStartedFromCopy() && opaque == 1;
      }
      FrameRecorder::Stop();
      return pixels;
    };
    std::vector<Picture> withPanels, hidingNothing;
    drawnWithPanels += frames(1, withPanels);
    drawnHidingNothing += frames(0.999f, hidingNothing);
    for (size_t frame = 0; frame < withPanels.size(); ++frame) {
      const auto differs = std::ranges::mismatch(withPanels[frame].pixels, hidingNothing[frame].pixels).in1;
      if (differs == withPanels[frame].pixels.end()) continue;
      const auto at = differs - withPanels[frame].pixels.begin();
      ADD_FAILURE() << "scene " << scene << ", frame " << frame << ", at " << at % withPanels[frame].width
                    << "," << at / withPanels[frame].width << ":\n"
                    << panels;
      break;
    }
    root->DestroyNow();
    Step();
    Screen::Resize(100, 100);
  }
  EXPECT_GT(fromCopy, 100) << "frames drawn from a copy";
  EXPECT_LT(double(drawnWithPanels), 0.9 * double(drawnHidingNothing));
}

}  // namespace
