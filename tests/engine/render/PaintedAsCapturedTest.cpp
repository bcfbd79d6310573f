#include <random>

#include "engine/Loop.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

// Frames of a seeded scene in which a few things change in each: sprites that move, fade, come and go, turn
// and sort elsewhere, of two pictures, a masked sprite, a panel and a text. The window's painter starts each
// frame from its copy of what stayed as it was, mended where a few quads changed, and each frame looks
// exactly as the same scene drawn afresh. The sprites are drawn at their picture's own size: one drawn at a
// new size shows the size that is up for a frame in a window, while the decoder makes the new one, where a
// shot waits for it.
class PaintedAsCapturedTest : public ScreenTest, public testing::WithParamInterface<unsigned> {
 protected:
  PaintedAsCapturedTest() { Screen::Resize(100, 100); }
};

TEST_P(PaintedAsCapturedTest, EveryFrameOfChangesLooksAsTheSameSceneDrawnAfresh) {
  Picture stripes(20, 20);
  for (int i = 0; i < 20 * 20; ++i)
    stripes.pixels[i] = {uint8_t(i % 20 * 12), uint8_t(i / 20 * 12), uint8_t(i % 7 * 30),
                         uint8_t(128 + i % 3 * 60)};
  std::string nodes = R"(<Camera position="0 0 -10" layers="Default Top"/>)";
  for (int i = 0; i < 6; ++i)
    nodes += fmt::format(R"(<SpriteRenderer plain="true" size="10" tint="#{:02x}{:02x}0080" order="{}"/>)",
                         32 * i, 255 - 32 * i, i);
  constexpr int smallCount = 10;
  for (int i = 0; i < smallCount; ++i)
    nodes += fmt::format(R"(<SpriteRenderer name="S{}" tint="#ffffff{:02x}" order="{}"/>)", i, 128 + 12 * i,
                         6 + i % 5);
  nodes += R"(<SpriteMask size="4"/>
              <SpriteRenderer name="Masked" plain="true" size="6 2" tint="#ff0" masking="inside" order="9"/>
              <Canvas referenceSize="100"><Image name="Panel" size="30 20" tint="#0000ff80"/>
              <Label name="Words" text="Hi" size="30 20"/></Canvas>)";
  Build(nodes);
  const std::shared_ptr<Sprite> sprite = Sprite::FromImage(stripes.EncodePng(), 10);
  // A second picture, which every other sprite draws, splits the quads into calls.
  Picture dots(20, 20);
  for (int i = 0; i < 20 * 20; ++i)
    dots.pixels[i] = {uint8_t(i % 5 * 50), uint8_t(200), uint8_t(i / 20 * 12), uint8_t(i % 2 ? 255 : 90)};
  const std::shared_ptr<Sprite> other = Sprite::FromImage(dots.EncodePng(), 10);
  std::vector<Ref<SpriteRenderer>> smalls;
  for (int i = 0; i < smallCount; ++i) {
    smalls.push_back(Get<SpriteRenderer>(fmt::format("S{}", i)));
    smalls.back()->sprite = i % 2 ? other : sprite;
  }
  const Ref<SpriteRenderer> masked = Get<SpriteRenderer>("Masked");
  const Ref<Image> panel = Get<Image>("Panel");
  const Ref<Label> words = Get<Label>("Words");
  ScenePainter painter;
  Picture drawn;
  Lifetime lifetime;
  Loop::On(Phase::Draw).Subscribe(lifetime, [&] { drawn = DrawnBy(painter); });
  std::mt19937 random(GetParam());
  const auto uniform = [&](float from, float to) { return std::uniform_real_distribution(from, to)(random); };
  int fromCopy = 0;
  for (int frame = 0; frame < 400; ++frame) {
    std::string changed;
    for (int change = int(random() % 3); change > 0; --change) {
      const size_t which = random() % smalls.size();
      const Ref<SpriteRenderer>& small = smalls[which];
      switch (random() % 9) {
        case 0:
          small->node->SetPosition({uniform(-5, 5), uniform(-5, 5), 0});
          changed += fmt::format(" S{} moved", which);
          break;
        case 1:
          small->node->SetPosition(small->node->Position() +
                                   Vec3(uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f), 0));
          changed += fmt::format(" S{} nudged", which);
          break;
        case 2:
          small->color.a = uniform(0, 1);
          changed += fmt::format(" S{} faded", which);
          break;
        case 3:
          small->node->SetActive(!small->node->IsActive());
          changed += fmt::format(" S{} toggled", which);
          break;
        case 4:
          small->sorting.order = int(random() % 12);
          changed += fmt::format(" S{} sorted at {}", which, small->sorting.order);
          break;
        case 5:
          small->node->SetEulerAngles({0, 0, uniform(0, 90)});
          changed += fmt::format(" S{} turned", which);
          break;
        case 6:
          masked->node->SetPosition({uniform(-2, 2), uniform(-2, 2), 0});
          changed += " the masked moved";
          break;
        case 7:
          panel->node->SetPosition({uniform(-2, 2), uniform(-2, 2), 0});
          changed += " the panel moved";
          break;
        default:
          words->SetText(random() % 2 ? "Hi" : "Hop");
          changed += " the words changed";
          break;
      }
    }
    Step();
    ASSERT_EQ(drawn.pixels, Screen::Capture().pixels) << "frame " << frame << ":" << changed;
    fromCopy += painter.Painting().IsStartedFromCopy() && !painter.Painting().IsCopyDrawnAfresh();
  }
  EXPECT_GT(fromCopy, 200) << "frames started from a copy kept or mended";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PaintedAsCapturedTest, testing::Values(4u, 23u, 42u));

}  // namespace
