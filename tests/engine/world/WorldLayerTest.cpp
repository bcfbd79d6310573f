#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "engine/world/Billboard.h"
#include "engine/world/WorldAnchor.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

// The café's view: an orthographic camera pitched 30° down and yawed −45°, ten units high on a square screen.
class WorldLayerTest : public ScreenTest {
 protected:
  WorldLayerTest() { Screen::Resize(100, 100); }

  void BuildCafe(std::string_view nodes) {
    Build(fmt::format(R"(<Camera position="0 0 0" euler="30 -45 0" size="5"/>{})", nodes));
  }

  static Vec2 OnScreen(Vec3 world) { return Camera::Main()->WorldToScreen(world); }

  // Whether the screen shows green at a pixel.
  static bool IsGreenAt(Vec2 pixel) {
    const auto [r, g, b, a] = Screen::Capture().At(int(pixel.x), int(100 - pixel.y));
    return g > 200 && r < 50;
  }
};

TEST_F(WorldLayerTest, TheGroundProjectsAsTheCafeCameraPromises) {
  BuildCafe("");
  // Screen x is 1.4142 u and screen y 0.7071 v + 0.866 y, with u = (x + z) / 2 and v = (z − x) / 2.
  const struct {
    Vec3 world;
    Vec2 units;
  } cases[] = {{{2, 0, 0}, {1.4142f, -0.7071f}}, {{0, 0, 2}, {1.4142f, 0.7071f}}, {{0, 1, 0}, {0, 0.866f}}};
  for (const auto& [world, units] : cases) {
    EXPECT_THAT((OnScreen(world) - Vec2(50)) / 10.f, IsNear(units.x, units.y))
        << world.x << world.y << world.z;
  }
}

TEST_F(WorldLayerTest, ABillboardStandsUprightAndMirrorsWithItsScale) {
  BuildCafe(R"(<Node name="Chair" component="Billboard" position="1 0 1" euler="0 70 0" scale="-1 1 1">
                 <SpriteRenderer name="Back" position="1 0 0" plain="true" size="2 1" tint="#0f0"/></Node>)");
  // The child's offset lies in the screen's plane: it is drawn one unit to the left, since x is mirrored.
  const Vec2 centre = OnScreen(Vec3(1, 0, 1)) - Vec2(10, 0);
  EXPECT_TRUE(IsGreenAt(centre + Vec2(9, 4)));
  EXPECT_TRUE(IsGreenAt(centre - Vec2(9, 4)));
  EXPECT_FALSE(IsGreenAt(centre + Vec2(12, 0)));
  EXPECT_FALSE(IsGreenAt(centre + Vec2(0, 7)));
}

TEST_F(WorldLayerTest, WhatIsFartherAlongTheViewIsDrawnBehind) {
  // Two upright boxes of one layer and order: the one nearer the camera (smaller v) hides the other.
  const auto pair = [&](float nearZ, float farZ) {
    return fmt::format(
        R"(<Node component="Billboard" position="0 0 {}"><SpriteRenderer plain="true" size="2" tint="#0f0"/></Node>
           <Node component="Billboard" position="0 0 {}"><SpriteRenderer plain="true" size="2" tint="#f00"/></Node>)",
        nearZ, farZ);
  };
  BuildCafe("");
  const Ref<Node> first = Build(pair(0, 0.5f));
  EXPECT_TRUE(IsGreenAt(OnScreen({0, 0, 0.2f})));
  first->DestroyNow();
  Build(pair(0, -0.5f));
  EXPECT_FALSE(IsGreenAt(OnScreen({0, 0, -0.2f})));
}

TEST_F(WorldLayerTest, AnchoredUiFollowsItsTargetUntilItGoes) {
  BuildCafe(R"(<Node name="Table" position="2 0 3"/>
               <Canvas referenceSize="100"><Image name="Balloon" size="4" tint="#0f0"/></Canvas>)");
  const Ref<Node> balloon = drive::Require("Balloon");
  const Ref<WorldAnchor> anchor = balloon->Add<WorldAnchor>();
  anchor->target = drive::Require("Table");
  anchor->offset = Vec3(0, 1, 0);
  Step();
  EXPECT_THAT(Vec2(balloon->Position()), IsNear(OnScreen({2, 1, 3}).x, OnScreen({2, 1, 3}).y));
  EXPECT_TRUE(anchor->IsOnScreen());

  Camera::Main()->node->SetPosition(Vec3(-20, 0, 0));
  Step();
  EXPECT_THAT(Vec2(balloon->Position()), IsNear(OnScreen({2, 1, 3}).x, OnScreen({2, 1, 3}).y));
  EXPECT_FALSE(anchor->IsOnScreen());

  const Vec3 last = balloon->Position();
  drive::Require("Table")->DestroyNow();
  Camera::Main()->node->SetPosition(Vec3(0));
  Step();
  EXPECT_EQ(balloon->Position(), last);
}

}  // namespace
