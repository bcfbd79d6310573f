#include "engine/render/Camera.h"
#include "engine/world/Billboard.h"
#include "engine/world/NavMesh.h"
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

// The counter as it stands in the café, with the cake case and the coffee machine on it, and a box of Rez's
// size (her eyes 1.1 above the floor) on every step of the café's ground from her place behind it to each
// place that she walks to.
TEST_F(TableDepthTest, RezWalksOutFromBehindTheCounterWithHerFaceInView) {
  Build(R"(<Camera position="4 0 17" euler="30 -45 0" size="3" layers="Cafe.Floor Cafe.Wall Cafe.World"/>
           <Node component="Billboard" position="2 0 17"><SpriteRenderer sprite="cafe/nice/area0-counter-teal" sortingLayer="Cafe.World"/></Node>
           <Node component="Billboard" position="4 0 17"><SpriteRenderer sprite="cafe/nice/area0-counter-teal" sortingLayer="Cafe.World"/></Node>
           <Node component="Billboard" position="6 0 17"><SpriteRenderer sprite="cafe/nice/area0-counter-teal" sortingLayer="Cafe.World"/></Node>
           <Node component="Billboard" position="4.6 0 16.95"><SpriteRenderer sprite="cafe/nice/area0-espresso-cherry" sortingLayer="Cafe.World"/></Node>
           <Node component="Billboard" position="2.1 0 16.95"><SpriteRenderer sprite="cafe/nice/area0-cakes" sortingLayer="Cafe.World"/></Node>)");
  const auto ground = Assets::Find<NavMeshData>("Cafe/Cafe");
  ASSERT_TRUE(ground);
  AddMarkup(R"(<Template name="Rez"><Node component="SortingGroup" sortingLayer="Cafe.World">
                 <Node component="Billboard" position="0 0.8 0"><SpriteRenderer plain="true" size="0.55 1.6" tint="#0f0"/></Node>
               </Node></Template>)");
  const Ref<Node> rez = Instantiate("Rez");
  const Vec3 barista{4, 0, 18.7f};
  const struct {
    const char* where;
    Vec3 to;
  } cases[] = {{"the front of the counter", {4, 0, 14.9f}},
               {"the menu", {1, 0, 13.5f}},
               {"the dining room", {15, 0, 15.5f}},
               {"the window nook", {5, 0, 5}},
               {"the lounge", {15, 0, 5}},
               {"the terrace", {23.5f, 0, 9.5f}}};
  int seen = 0;
  for (const auto& [where, to] : cases) {
    const NavMeshPath path = ground->Mesh()->FindPath(barista, to);
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete) << where;
    for (size_t i = 1; i < path.corners.size(); ++i) {
      const Vec3 from = path.corners[i - 1], step = path.corners[i] - from;
      for (float t = 0; t < glm::length(step); t += 0.1f) {
        const Vec3 at = from + step * (t / glm::length(step));
        const Vec2 face = OnScreen(at + Vec3(0, 1.1f, 0));  // her eyes
        if (face.x < 0 || face.y < 0 || face.x >= 200 || face.y >= 200) continue;
        rez->SetPosition(at);
        Step();
        ++seen;
        EXPECT_TRUE(IsGreen(At(face))) << "on the way to " << where << ", at " << at.x << " " << at.z;
      }
    }
  }
  EXPECT_GT(seen, 30) << "the steps round the counter are in the view";
}

}  // namespace
