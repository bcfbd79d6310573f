#include <random>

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

}  // namespace
