#include "engine/render/Camera.h"
#include "engine/world/Billboard.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

// The café's view over the dining room's real table, and a box of a character's size that walks round it.
class TableDepthTest : public ScreenTest {
 protected:
  TableDepthTest() { Screen::Resize(200, 200); }

  static Vec2 OnScreen(Vec3 world) { return Camera::Main()->WorldToScreen(world); }
  static Color At(Vec2 pixel) {
    const auto [r, g, b, a] = Screen::Capture().At(int(pixel.x), int(200 - pixel.y));
    return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
  }
  static bool IsGreen(Color c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; }

  // The box stands where its middle is drawn over the table's middle, farther along the view or nearer by
  // `v`: moving along v shifts it up the screen, which its height takes back.
  Ref<Node> BoxAt(float v) {
    const float x = -v, z = v, y = -0.7071f * v / 0.866f;
    return Build(fmt::format(R"(<Node component="Billboard" position="{} {} {}">
                                  <SpriteRenderer plain="true" size="0.7 1.7" tint="#0f0" sortingLayer="Cafe.World"/></Node>)",
                             x, y + 0.4f, z));
  }
};

TEST_F(TableDepthTest, ACharacterPassesBehindATableAndThenBeforeIt) {
  Build(R"(<Camera position="0 0 0" euler="30 -45 0" size="2" layers="Cafe.Floor Cafe.Wall Cafe.World"/>
           <Node component="Billboard"><SpriteRenderer sprite="cafe/nice/area1-table-red" sortingLayer="Cafe.World"/></Node>)");
  const Vec2 middle = OnScreen({0, 0.4f, 0});
  const Color table = At(middle);
  ASSERT_FALSE(IsGreen(table));
  ASSERT_GT(table.a, 0.9f);

  for (const float v : {1.5f, 0.8f, 0.3f}) {
    const Ref<Node> box = BoxAt(v);
    EXPECT_FALSE(IsGreen(At(middle))) << "behind the table, at v " << v;
    EXPECT_TRUE(IsGreen(At(middle + Vec2(0, 40)))) << "its head shows above the table, at v " << v;
    box->DestroyNow();
  }
  for (const float v : {-0.3f, -0.8f, -1.5f}) {
    const Ref<Node> box = BoxAt(v);
    EXPECT_TRUE(IsGreen(At(middle))) << "before the table, at v " << v;
    box->DestroyNow();
  }
}

}  // namespace
