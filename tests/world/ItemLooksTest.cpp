/*
 * Builds a small table item from markup, prepares it as packed content and drives its base, repair
 * and skin looks through one visual controller. The fixture's constructor compiles, prepares,
 * mounts and instantiates the template, then hands over the item data and steps a frame, so a test
 * body starts with a live item. Tests ask the controller for a look, let game time pass, and read
 * back which nodes are active, what the sprites' alpha is and which boxes answer to touch. Several
 * checks fall in the middle of an animation, so the run times between calls matter.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/content/Markup.h"
#include "engine/content/PackedContent.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "packer/MapItems.h"
#include "tests/support/EngineTest.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemBaseVisualController.h"
#include "world/items/MapItemRepairController.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"
#include "world/items/SpriteItemVisual.h"
#include "world/items/SpriteItemVisualAnimationHelper.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {
namespace {

using engine::Ref;

// A broken table, a mended one in one step, and three skins of one name; the repair step offers a seat.
constexpr std::string_view Table = R"(
  <Template name="TSprite" path="" sprite="">
    <Node name="{path}" component="SpriteItemVisual" SpritePaths="{path}">
      <SpriteRenderer name="Sprite" component="Billboard" sprite="{sprite}"/>
      <BoxCollider name="Box" size="1 1 1" center="0 0.5 0"/>
      <Slot/>
    </Node>
  </Template>
  <Template name="TestTable">
    <Node name="Area">
    <Node name="Table" component="MapItemBase">
      <Node name="Visual" component="MapItemVisualController">
        <Node name="Base" component="MapItemBaseVisualController">
          <TSprite path="broken" sprite="icons/cross"/>
          <TSprite path="crumbs" sprite="icons/coin">
            <SpriteRenderer name="Hidden" sprite="icons/star" active="false"/>
          </TSprite>
        </Node>
        <Node name="Repair" component="MapItemRepairController" active="false">
          <Node name="Step" component="MapItemRepairComponent">
            <TSprite path="mended" sprite="icons/tick">
              <Node name="Seats" component="MapLocatorGroupComponent"/>
            </TSprite>
          </Node>
        </Node>
        <Node name="Skins" component="MapItemSkinController" active="false">
          <Each n="0 1 2">
            <Node name="Skin" component="MapItemSkinComponent" active="false">
              <TSprite path="skin{n}" sprite="icons/gift"/>
            </Node>
          </Each>
        </Node>
      </Node>
    </Node>
    </Node>
  </Template>)";

class ItemLooksTest : public EngineTest {
 protected:
  ItemLooksTest() {
    engine::PackedContent::MountEverything();
    // Prepared as the packer prepares the café's templates.
    std::vector<engine::CompiledAsset> assets =
        engine::CompileMarkup({{"test.xml", fmt::format("<Assets>{}</Assets>", Table)}});
    // Preparation edits the compiled assets in place, so it has to happen before they are moved
    // into the source and mounted.
    for (auto& asset : assets) {
      if (packer::HoldsMapItems(asset)) packer::PrepareMapItems(asset);
    }
    source = std::make_shared<engine::MarkupSource>(std::move(assets));
    engine::Assets::Mount(source);

    item = engine::Instantiate("TestTable")->GetInChildren<MapItemBase>();
    visuals = item->VisualController();
    // The data goes in before the step, so the first frame of the item already runs with it.
    visuals->SetItemData({.id = 1, .templateName = "Table", .animatable = true});
    Step();
  }

  Ref<MapItemBaseVisualController> Base() const { return visuals->BaseVisualController; }
  Ref<MapItemRepairController> Repair() const { return visuals->RepairController; }
  Ref<MapItemSkinController> Skins() const { return visuals->SkinController; }
  // Searches below the item at any depth, inactive nodes included, and gives an empty reference
  // when nothing matches, which is how the test for "Hidden" reads it.
  Ref<engine::Node> Find(std::string_view path) const { return item->node->FindDeep(path); }
  // Asks the register on each of the three controllers' nodes for the visual's box; one that knows
  // it is enough. The visual must exist, because the found node is used without a check. It may
  // lie under an inactive parent, as "mended" does at the start.
  bool Touchable(std::string_view visual) const {
    const auto box = Find(fmt::format("{}/Box", visual))->Get<engine::Collider>();
    for (const auto& target : {Base()->node, Repair()->node, Skins()->node}) {
      if (target->Get<InteractionItemRegister>()->GetVisualColliders(box)) return true;
    }
    return false;
  }

  std::shared_ptr<engine::MarkupSource> source;
  Ref<MapItemBase> item;
  Ref<MapItemVisualController> visuals;
};

TEST_F(ItemLooksTest, ThePackerPreparesTheLooksAsAuthored) {
  // An assertion rather than an expectation, since the lines below go through all three
  // references.
  ASSERT_TRUE(Base() && Repair() && Skins());
  EXPECT_TRUE(Base()->IsVisible());
  EXPECT_EQ(Base()->Visuals().size(), 2u);
  // Here and for the skins, -1 means that none is shown.
  EXPECT_EQ(Repair()->ActiveRepairIndex(), -1);
  EXPECT_EQ(Skins()->SkinCount(), 3);
  EXPECT_EQ(Skins()->ActiveSkinIndex(), -1);
  EXPECT_FALSE(Find("Hidden"));  // an inactive renderer is dropped
  const auto crumbs = Find("crumbs")->Get<SpriteItemVisual>();
  // The template gives "crumbs" two renderers, "Sprite" and "Hidden"; one is left after
  // preparation.
  EXPECT_EQ(crumbs->SpriteRenderers().size(), 1u);
  EXPECT_EQ(crumbs->Item(), item);
  EXPECT_EQ(crumbs->VisualColliders().size(), 1u);
  EXPECT_TRUE(Touchable("broken"));
  // The mended visual has a box of its own, but its repair branch is still inactive, so no
  // register offers it.
  EXPECT_FALSE(Touchable("mended"));
  Repair()->node->SetActive(true);  // the group learns its visual when that wakes
  EXPECT_EQ(Find("Seats")->Get<MapLocatorGroupComponent>()->ItemVisual,
            Find("mended")->Get<SpriteItemVisual>());
}

TEST_F(ItemLooksTest, ARepairHidesTheBaseWithAnimationEvenWhenAskedForAtOnce) {
  Repair()->node->SetActive(true);
  // The flag asks for the change at once, yet the base still fades: its node is active straight
  // after the call and off 0.3 s later.
  visuals->SetRepairIndex(0, true);
  EXPECT_TRUE(Base()->node->IsActiveSelf());  // fading out
  // The mended visual carries "Seats", but that group is held back while the base is still fading.
  // The count goes from none here to one after the fade.
  EXPECT_TRUE(visuals->GetActiveLocatorGroups().empty());
  RunFor(0.3);
  EXPECT_FALSE(Base()->node->IsActiveSelf());
  EXPECT_FALSE(Touchable("broken"));
  EXPECT_TRUE(Touchable("mended"));
  ASSERT_EQ(visuals->GetActiveLocatorGroups().size(), 1u);

  visuals->CompleteRepair(true);
  // Completing the repair keeps step 0 as the active one, so the mended look stays, while its
  // locators are withdrawn.
  EXPECT_EQ(Repair()->ActiveRepairIndex(), 0);
  RunFor(0.1);
  EXPECT_TRUE(Repair()->GetLocators().empty());
}

TEST_F(ItemLooksTest, AnAnimatedShowAfterAHideMakesTheBaseTouchableAgain) {
  bool hidden = false;
  visuals->SetBase(false, false)->Then(lifetime, [&] { hidden = true; });
  RunFor(0.3);
  ASSERT_TRUE(hidden);
  // The hide switches off the box's own node, which a later show has to undo.
  EXPECT_FALSE(Find("broken/Box")->IsActiveSelf());

  bool shown = false;
  visuals->SetBase(true, false)->Then(lifetime, [&] { shown = true; });
  // Checked before any time passes: the box is back as soon as the show is asked for, not when its
  // animation ends.
  EXPECT_TRUE(Find("broken/Box")->IsActiveSelf());
  EXPECT_TRUE(Touchable("broken"));
  ASSERT_TRUE(RunUntil([&] { return shown; }, 2));
  const auto sprite = Find("broken/Sprite")->Get<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->color.a, 1);
  // While a clip plays, the sprite hangs under another parent. Once the show resolves it must be
  // home again, and the helper that animated it gone from the visual.
  EXPECT_EQ(sprite->node->Parent(), Find("broken"));
  EXPECT_FALSE(Find("broken")->Get<SpriteItemVisualAnimationHelper>());
}

TEST_F(ItemLooksTest, AnAnimationThatCutsInEndsTheOneBeforeWithItsPartsBack) {
  const auto visual = Find("crumbs")->Get<SpriteItemVisual>();
  const auto sprite = Find("crumbs/Sprite");
  // Counts both animations, so that 1 means the interrupted one has resolved and 2 means the
  // second has as well.
  int resolved = 0;
  visual->Appear(0).Then(lifetime, [&] { ++resolved; });
  RunFor(0.2);  // the appear clip is playing
  // Proves that the appear is really under way, with the sprite taken out of its visual; without
  // this the interruption below would test nothing.
  ASSERT_NE(sprite->Parent(), Find("crumbs"));
  visual->Disappear(0).Then(lifetime, [&] { ++resolved; });
  RunFor(0.2);  // the disappear starts, and ends the appear
  // The appear that was cut short still resolves, so whoever waits on it is not left hanging.
  EXPECT_EQ(resolved, 1);
  ASSERT_TRUE(RunUntil([&] { return resolved == 2; }, 2));
  EXPECT_EQ(sprite->Parent(), Find("crumbs"));
  EXPECT_FALSE(Find("crumbs")->IsActiveSelf());
  // A node left behind by either animation would show up here as a third child.
  EXPECT_EQ(Find("crumbs")->ChildCount(), 2);  // the sprite and the box, no rig

  // Its look shows it again.
  visuals->SetBase(true, true);
  RunFor(0.1);
  EXPECT_TRUE(Find("crumbs")->IsActiveSelf());
  EXPECT_EQ(sprite->Get<engine::SpriteRenderer>()->color.a, 1);
}

TEST_F(ItemLooksTest, SkinsStaggerAndTheCentreIsKeptOnceTaken) {
  Skins()->node->SetActive(true);
  const auto sprite = Find("skin0/Sprite")->Get<engine::SpriteRenderer>();
  visuals->SetSkinData(0);
  EXPECT_TRUE(visuals->IsSkinnedItem());
  // Read while skin 0 is the one shown, which fixes the value that the last line compares against.
  const engine::Vec3 centre = Skins()->GetCenterOfColliders();
  EXPECT_EQ(centre, Find("skin0/Box")->Position()) << "where the boxes stand, not the middle of their sizes";
  bool appeared = false;
  Skins()->AppearDisappear(true).Then(lifetime, [&] { appeared = true; });
  RunFor(0.05);
  EXPECT_EQ(sprite->color.a, 0);  // waits 0.1 s
  ASSERT_TRUE(RunUntil([&] { return appeared; }, 2));
  EXPECT_TRUE(Touchable("skin0"));

  // Moves the second skin three units aside. A centre worked out afresh from its box would differ
  // from the first, so equality at the end shows that the first value was kept.
  Find("skin1")->Parent()->localPosition = engine::Vec3(3, 0, 0);
  visuals->SetSkin(1, true);
  RunFor(0.1);
  EXPECT_TRUE(Touchable("skin1"));
  EXPECT_FALSE(Touchable("skin0"));
  EXPECT_EQ(Skins()->GetCenterOfColliders(), centre);
}

// A save that names a skin the item does not have, as a damaged one or one made with other content may,
// leaves the skin shown. Hiding them all took the item off the café, with nothing left to hold to choose
// another.
TEST_F(ItemLooksTest, ASkinTheItemDoesNotHaveLeavesTheOneShown) {
  Skins()->node->SetActive(true);
  visuals->SetSkin(1, true);
  RunFor(0.1);
  // The skins are 0 to 2, so 3 is the first index past the end, 7 lies further out and -1 is below
  // the start.
  for (const int missing : {3, 7, -1}) {
    // Both ways of naming a skin are tried, the direct change and the one that takes saved data.
    visuals->SetSkin(missing, true);
    visuals->SetSkinData(missing);
    RunFor(0.1);
    EXPECT_EQ(Skins()->ActiveSkinIndex(), 1) << missing;
    EXPECT_TRUE(visuals->IsSkinnedItem()) << missing;
    EXPECT_TRUE(Find("skin1")->IsActive()) << missing;
    EXPECT_TRUE(Touchable("skin1")) << missing;
  }
  // The refusal is not silent: at least one error was logged over the three tries.
  EXPECT_FALSE(TakeLog(engine::LogType::Error).empty());
}

}  // namespace
}  // namespace quimbrell
