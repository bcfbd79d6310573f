/*
 * Checks three scene-building tools on small node trees made in the test or from markup: a tiler
 * that lays copies of a template out as a grid, a sorter that turns children's heights into
 * drawing order, and a component that carries touch boxes from one character to another. The tests
 * read positions, orders and collider fields back from the nodes.
 */
#include "engine/content/PackedContent.h"
#include "engine/content/Template.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"
#include "tools/world/CharacterAttachCollider.h"
#include "tools/world/LocatorTiler.h"
#include "tools/world/SortByAxis.h"
#include "world/locators/MapLocator.h"

using namespace engine;
using namespace quimbrell;
using testing::ElementsAre;

namespace {

// Legs has no box, so it must neither appear in the collected data nor gain one. Head lies below
// Body, so the search has to go deeper than direct children.
constexpr std::string_view Markup = R"(
  <Template name="TestLocator"><MapLocator position="0.5 0 0"/></Template>
  <Template name="TestParts">
    <Node component="CharacterAttachCollider">
      <Node name="Body" component="BoxCollider" center="0 1 0" size="1 2 1">
        <Node name="Head" component="BoxCollider" size="0.5 0.5 0.5"/>
      </Node>
      <Node name="Legs"/>
    </Node>
  </Template>)";

class WorldToolsTest : public EngineTest {
 protected:
  WorldToolsTest() {
    PackedContent::MountEverything();
    AddMarkup(Markup);
  }
};

TEST_F(WorldToolsTest, ATilerNumbersItsGridAlongZFirstAndDeletesItsLocators) {
  const Ref<LocatorTiler> tiler = Node::Create("Tiler")->Add<LocatorTiler>();
  tiler->CountX = 2;
  tiler->CountZ = 3;
  tiler->OffsetX = 2;
  tiler->OffsetZ = 1.5f;
  tiler->NamePrefix = "L";
  tiler->Template = Assets::Load<Template>("TestLocator");
  tiler->Tile();

  // Names count from 1 and Z runs fastest: column 1, row 0 is 1 * 3 + 0 + 1 = 4, so L4 stands at X
  // 0.5 + 1 * 2 = 2.5. The 0.5 is the template's own position, to which the offsets are added.
  std::vector<std::pair<std::string, Vec3>> laid;
  for (const auto& child : tiler->node->Children()) laid.emplace_back(child->name, child->Position());
  EXPECT_THAT(laid, ElementsAre(std::pair{"L1", Vec3(0.5f, 0, 0)}, std::pair{"L2", Vec3(0.5f, 0, 1.5f)},
                                std::pair{"L3", Vec3(0.5f, 0, 3)}, std::pair{"L4", Vec3(2.5f, 0, 0)},
                                std::pair{"L5", Vec3(2.5f, 0, 1.5f)}, std::pair{"L6", Vec3(2.5f, 0, 3)}));

  // A child that is no locator has to survive the deletion.
  Node::Create("Other", tiler->node);
  tiler->DeleteAll();
  ASSERT_EQ(tiler->node->ChildCount(), 1);
  EXPECT_EQ(tiler->node->Child(0)->name, "Other");

  // A count of 0 in one direction lays nothing, although CountZ is still 3.
  tiler->CountX = 0;
  tiler->Tile();
  EXPECT_EQ(tiler->node->ChildCount(), 1);
}

TEST_F(WorldToolsTest, TheLowestChildIsDrawnLast) {
  const Ref<Node> parent = Node::Create("Row");
  std::vector<Ref<SpriteRenderer>> sprites;
  for (const float y : {5.f, 1.f, 3.f}) {
    const Ref<Node> child = Node::Create("Sprite", parent);
    child->localPosition.y = y;
    sprites.push_back(child->Add<SpriteRenderer>());
  }
  // Orders run from 1 at the greatest height: 5 gets 1, 3 gets 2 and 1 gets 3, whatever order the
  // children were added in.
  parent->Add<SortByAxis>()->SortByLocalY();
  EXPECT_EQ(sprites[0]->sorting.order, 1);
  EXPECT_EQ(sprites[1]->sorting.order, 3);
  EXPECT_EQ(sprites[2]->sorting.order, 2);
}

TEST_F(WorldToolsTest, TouchBoxesGoFromOneCharacterToAnother) {
  const auto from = Instantiate("TestParts")->Get<CharacterAttachCollider>();
  const std::vector<TransformColliderData> boxes = from->GetCurrentData();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].ChildName, "Body");
  EXPECT_EQ(boxes[0].BoundsCenter, Vec3(0, 1, 0));
  EXPECT_EQ(boxes[1].ChildName, "Head");
  EXPECT_EQ(boxes[1].BoundsSize, Vec3(0.5f));

  // The other has a box on its head only, of another size, and none on the body.
  const auto to = Instantiate("TestParts")->Get<CharacterAttachCollider>();
  to->node->Find("Body")->Get<BoxCollider>()->DestroyComponent();
  Step();
  to->node->Find("Body/Head")->Get<BoxCollider>()->size = Vec3(9);
  // Boxes are matched to nodes by name: Body gets a new box with the sent values, and Head's size
  // of 9 is overwritten with 0.5.
  to->UpdateData(boxes);
  EXPECT_EQ(to->node->Find("Body")->Get<BoxCollider>()->size, Vec3(1, 2, 1));
  EXPECT_EQ(to->node->Find("Body")->Get<BoxCollider>()->center, Vec3(0, 1, 0));
  EXPECT_EQ(to->node->Find("Body/Head")->Get<BoxCollider>()->size, Vec3(0.5f));
  EXPECT_FALSE(to->node->Find("Legs")->Get<BoxCollider>());
}

}  // namespace
