/*
 * Plays through the skin picker in the running app, from the touch that opens it to the purchase,
 * cancel or refusal that closes it. Place boots the app and sets a lamp with three skins in view;
 * Open goes on to start the picker for that item alone or for a set. Tests then tap buttons and
 * compare four things that must agree: the skin shown, the skin saved, the coins and the logged
 * actions. Waits cover the show and hide sequences, and some tests act inside them on purpose.
 */
#include <gtest/gtest.h>

#include "economy/inventory/InventoryManager.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/content/Markup.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/signals/SignalBus.h"
#include "packer/MapItems.h"
#include "tests/app/AppTest.h"
#include "tests/support/LogRecorder.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"
#include "world/skins/SkinData.h"
#include "world/skins/SkinInfoManager.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionUIHelper.h"

namespace quimbrell {
namespace {

using engine::Ref;

// The lamp takes the skins of the café's first bar stool.
constexpr int ItemId = 6;

// A lamp of three skins, in the middle of the café's view.
constexpr std::string_view Lamp = R"(
  <Template name="TestLamp">
    <Node name="Area">
      <Node name="Lamp" component="MapItemBase" position="8 0 11">
        <Node name="Visual" component="MapItemVisualController">
          <Node name="Skins" component="MapItemSkinController">
            <Each n="0 1 2">
              <Node name="Look{n}" component="MapItemSkinComponent" active="false">
                <Node name="lamp{n}" component="SpriteItemVisual">
                  <SpriteRenderer name="Sprite" component="Billboard" sprite="icons/gift"/>
                  <BoxCollider name="Box" size="1 1 1" center="0 0.5 0"/>
                </Node>
              </Node>
            </Each>
          </Node>
        </Node>
      </Node>
    </Node>
  </Template>
  <Template name="TestStone">
    <Node name="Area">
      <Node name="Stone" component="MapItemBase" position="9 0 11">
        <Node name="Visual" component="MapItemVisualController">
          <Node name="Base" component="MapItemBaseVisualController">
            <Node name="stone" component="SpriteItemVisual">
              <SpriteRenderer name="Sprite" component="Billboard" sprite="icons/coin"/>
              <BoxCollider name="Box" size="1 1 1" center="0 0.5 0"/>
            </Node>
          </Node>
        </Node>
      </Node>
    </Node>
  </Template>)";

class SkinSelectionTest : public AppTest {
 protected:
  // With owned set, skin 0 is unlocked and selected before the lamp exists, so a picker opened
  // later is a further choice and not the first one.
  void Place(bool owned) {
    Boot();
    if (owned) {
      Skins()->UnlockSkin(ItemId, 0);
      Skins()->SetSkinSelected(ItemId, 0);
    }
    std::vector<engine::CompiledAsset> assets =
        engine::CompileMarkup({{"test.xml", fmt::format("<Assets>{}</Assets>", Lamp)}});
    // Must come before the move into the source below; afterwards this vector no longer holds the
    // assets.
    for (auto& asset : assets) packer::PrepareMapItems(asset);
    lampSource = std::make_shared<engine::MarkupSource>(std::move(assets));
    engine::Assets::Mount(lampSource);
    lamp = engine::Instantiate("TestLamp")->GetInChildren<MapItemBase>();
    lamp->VisualController()->SetItemData(
        {.id = ItemId, .areaNo = 1, .templateName = "Lamp", .skinnable = true, .animatable = true});
    // Shows skin 0 whether or not it is owned, so a test starts from a visible lamp.
    lamp->VisualController()->SetSkin(0, true);
    RunFor(0.1);
  }

  void Open(bool owned, bool asSet = false) {
    Place(owned);
    if (asSet) {
      // The set holds just the lamp, which lets its results be compared directly with those of a
      // single item.
      Helper()->StartSkinSetSelection({Controller()},
                                      SkinSetData{.id = 5, .areaNo = 1, .itemIdList = {ItemId}});
    } else {
      Helper()->StartSkinSelection(Controller());
    }
    RunFor(1.2);  // the show sequence
  }

  // A finger on the lamp for that long.
  void Touch(double seconds) {
    // The box is one unit high with its centre half a unit above its node, so the added 0.5 aims
    // the finger at its middle.
    const engine::Vec2 point = engine::Camera::Main()->WorldToScreen(
        lamp->node->FindDeep("lamp0/Box")->Position() + engine::Vec3(0, 0.5f, 0));
    engine::Input::Post(engine::MouseMoved{point});
    engine::Input::Post(engine::ButtonChanged{engine::MouseButton::Left, true});
    RunFor(seconds);
    engine::Input::Post(engine::ButtonChanged{engine::MouseButton::Left, false});
    // Gives the release time to be handled before the caller looks at the result.
    RunFor(0.1);
  }

  Ref<SkinInfoManager> Skins() { return Get<SkinInfoManager>(); }
  Ref<SkinSelectionUIHelper> Helper() {
    return engine::Container::Current()->Resolve<SkinSelectionUIHelper>();
  }
  Ref<MapItemSkinController> Controller() { return lamp->VisualController()->SkinController; }
  int Coins() { return Get<InventoryManager>()->GetValue(ScoreType::Coin); }
  // A price is stored as a negative exchange value, the amount taken from the player, and is
  // turned positive here for comparing with coins.
  int Price(int skin) { return -Skins()->GetSkinInfo(ItemId, skin)->price.Value; }
  // Leaves the player that many coins short of the skin.
  void Spend(int skin, int shortBy) {
    // Sets the balance by one exchange. With a price of 100, 500 coins and shortBy 1 it processes
    // 100 - 1 - 500 = -401 and leaves 99. A player with too few coins is topped up by the same
    // sum.
    Get<InventoryManager>()->Process(ExchangeData::Of(ScoreType::Coin, Price(skin) - shortBy - Coins()), 0);
  }
  bool InSelection() { return engine::Container::Current()->Resolve<SkinSelectionHelper>()->IsInSelection(); }
  // Keeps the ids from 200300 to 200304 in the order they were logged, so that other actions of
  // the app do not disturb the exact comparisons.
  std::vector<int> Actions() const {
    std::vector<int> ids;
    for (const auto& action : logs.actions) {
      if (action.actionId >= 200300 && action.actionId <= 200304) ids.push_back(action.actionId);
    }
    return ids;
  }

  LogRecorder logs;
  std::shared_ptr<engine::MarkupSource> lampSource;
  Ref<MapItemBase> lamp;
};

TEST_F(SkinSelectionTest, ATapBouncesTheItemAndAHoldOpensThePickerOnceTheArrowIsFull) {
  Place(true);
  const auto look = lamp->node->FindDeep("lamp0");
  // The height before the touch, against which both the bounce and the return are measured.
  const float rest = look->Position().y;
  engine::Input::Post(
      engine::MouseMoved{engine::Camera::Main()->WorldToScreen(look->Position() + engine::Vec3(0, 0.5f, 0))});
  engine::Input::Post(engine::ButtonChanged{engine::MouseButton::Left, true});
  // A press of 0.1 s counts as a tap; the holds further down differ from it in length alone.
  RunFor(0.1);
  engine::Input::Post(engine::ButtonChanged{engine::MouseButton::Left, false});
  RunFor(0.1);
  EXPECT_GT(look->Position().y, rest);  // on its way up
  RunFor(0.3);
  // By 0.4 s after the release the item is exactly back at its height, so a bounce leaves no
  // drift.
  EXPECT_FLOAT_EQ(look->Position().y, rest);
  EXPECT_FALSE(drive::Find("SkinSelectionUI"));

  Touch(0.5);  // the arrow shows, and is let go before it fills
  EXPECT_FALSE(drive::Find("ItemHoldArrow"));
  EXPECT_FALSE(drive::Find("SkinSelectionUI"));

  // Long enough for the arrow to fill, where 0.5 s was not.
  Touch(1.2);
  EXPECT_TRUE(drive::Find("SkinSelectionUI"));
  EXPECT_TRUE(InSelection());
  // One entry for the whole test: neither the tap nor the hold that was let go early logs an
  // action of this range.
  EXPECT_EQ(Actions(), std::vector<int>{200302});
}

// In a window, a hold has the pages that the picker shows its skins from made while its arrow fills, so that
// the frame that opens the picker only copies them in: it made one of 1896 by 1799 for its buttons, 10.9 to
// 14.3 ms. A touch too short for a hold has nothing made.
TEST_F(SkinSelectionTest, AHoldHasThePickersPagesMadeWhileItsArrowFills) {
  Place(true);
  engine::Device::Current();  // the display's driver, chosen
  // A second device stands in for the display, so the work done ahead of time can be seen in the
  // recorded frames.
  engine::Device window("", {64, 64}, 0);
  // Larger than a sheet, as the café's pages are.
  auto page = std::make_shared<engine::Texture>(engine::Picture(1100, 1000).EncodePng());
  page->name = "area1#1";
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = page;
  sprite->rect = {{0, 0}, {200, 200}};
  // The three looks share one page, so the count below concerns a single texture, told by its
  // name.
  for (int look = 0; look < 3; ++look)
    lamp->node->FindDeep(fmt::format("lamp{}/Sprite", look))->Get<engine::SpriteRenderer>()->sprite = sprite;
  engine::Lifetime lifetime;
  // Offers spare time to the device after starting its frame in the draw phase; work done ahead
  // has to fit in there. The lifetime is declared after the window and so ends first, which keeps
  // the callback from outliving the device it refers to.
  engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame(engine::Screen::Size());
    window.UseSpareTime(1);
  });
  // Counts the places where a "make a texture ahead" stretch is directly followed by one named
  // after the page. The bound i + 1 < size keeps the look at the next stretch in range and skips
  // frames with fewer than two.
  const auto pagesMade = [] {
    const engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
    int made = 0;
    for (const engine::FrameRecorder::Frame& frame : summary.longest) {
      for (size_t i = 0; i + 1 < frame.stretches.size(); ++i)
        made += frame.stretches[i].name == "make a texture ahead" && frame.stretches[i + 1].name == "area1#1";
    }
    return made;
  };
  engine::FrameRecorder::Start(1000);
  // Shorter than the touch that starts the arrow, so nothing may have been prepared.
  Touch(0.15);
  EXPECT_EQ(pagesMade(), 0);
  Touch(0.6);  // the arrow shows, and is let go before it fills
  EXPECT_FALSE(drive::Find("SkinSelectionUI"));
  EXPECT_EQ(pagesMade(), 3);  // at each size that the painter draws it at
  engine::FrameRecorder::Stop();
}

TEST_F(SkinSelectionTest, TheFirstSkinIsFreeAndTheScreenLetsGoOfTheHudWhenItHasHidden) {
  Open(false);
  ASSERT_TRUE(InSelection());
  EXPECT_FALSE(drive::Find("cancelButton"));  // a first choice cannot be cancelled
  EXPECT_FALSE(drive::CanTap("Hud/PlayButton"));
  // Read with the picker already open, so a charge made on confirming would show as a difference.
  const int coins = Coins();

  Tap("Skin2/baseButton");
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 2);
  Tap("confirmButton");
  // Covers the hide; the HUD takes taps again only once that is over.
  RunFor(0.6);
  EXPECT_FALSE(drive::Find("SkinSelectionUI"));
  EXPECT_FALSE(InSelection());
  EXPECT_TRUE(drive::CanTap("Hud/PlayButton"));
  EXPECT_EQ(Coins(), coins);
  // The skin picked in the screen is now the saved one, although nothing was paid.
  EXPECT_EQ(Skins()->GetSelectedSkin(ItemId), 2);
  EXPECT_EQ(Actions(), std::vector<int>{200300});
}

TEST_F(SkinSelectionTest, AFurtherSkinIsBoughtAndKeptAcrossARestartWhileCancelReturnsToIt) {
  Open(true);
  const int coins = Coins();
  Tap("Skin2/baseButton");
  Tap("Skin1/baseButton");  // only the last pick is bought
  Tap("confirmButton");
  RunFor(0.6);
  // One price is gone although two skins were tried on, so a preview by itself costs nothing.
  EXPECT_EQ(Coins(), coins - Price(1));
  EXPECT_EQ(Skins()->GetSelectedSkin(ItemId), 1);

  // The second round starts from skin 1, just bought. Trying on skin 0 and cancelling has to lead
  // back to 1, not to the skin the test began with.
  Helper()->StartSkinSelection(Controller());
  RunFor(1.2);
  Tap("Skin0/baseButton");
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 0);
  Tap("cancelButton");
  RunFor(0.6);
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 1);
  EXPECT_EQ(Skins()->GetSelectedSkin(ItemId), 1);
  EXPECT_EQ(Actions(), (std::vector<int>{200303, 200304}));

  Restart();
  // After the restart the skin manager is started and the lamp is left alone, so these answers
  // come from what was saved.
  Start<SkinInfoManager>();
  EXPECT_EQ(Skins()->GetSelectedSkin(ItemId), 1);
  EXPECT_TRUE(Skins()->IsSkinUnlocked(ItemId, 0));
  EXPECT_TRUE(Skins()->IsSkinUnlocked(ItemId, 1));
}

TEST_F(SkinSelectionTest, OnceHidingTheScreenIgnoresClicksTheBackKeyAndOtherItems) {
  Open(true);
  const int coins = Coins();
  Tap("Skin1/baseButton");
  // No time is run between these three inputs, so the confirm and the Escape arrive while the hide
  // begun by the cancel is still going on.
  drive::Tap("cancelButton");
  drive::Tap("confirmButton");  // during the hide: neither charges nor selects
  drive::Strike(engine::Key::Escape);
  RunFor(0.6);
  EXPECT_EQ(Coins(), coins);
  // The cancel wins: the preview of skin 1 is undone and nothing is bought.
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 0);
  EXPECT_EQ(Skins()->GetSelectedSkin(ItemId), 0);

  // The same race the other way round, with the confirm first and the later inputs trying to undo
  // it.
  Helper()->StartSkinSelection(Controller());
  RunFor(1.2);
  Tap("Skin1/baseButton");
  drive::Tap("confirmButton");
  drive::Strike(engine::Key::Escape);  // would show the old skin with the new one saved
  // A further request for an item during the hide, which must not disturb the skin just confirmed.
  Helper()->UpdateSkinSelection(Controller());
  RunFor(0.6);
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 1);
  EXPECT_EQ(Skins()->GetSelectedSkin(ItemId), 1);
  EXPECT_EQ(Coins(), coins - Price(1));
}

TEST_F(SkinSelectionTest, ATapOnAnItemWithoutASkinClosesThePickerAndTakesThePreviewBack) {
  Open(true);
  Tap("Skin1/baseButton");
  // The stone has a base look and no skin controller, so the picker has nothing to offer for it.
  const auto stone = engine::Instantiate("TestStone")->FindDeep("Base")->Get<InteractionItemRegister>();
  // Fires the interaction signal directly, which spares the test from aiming a touch at the stone.
  engine::Container::Current()->Resolve<ItemInteractionManager>()->interactionSignal.Fire({stone});
  // Checked before any time passes: the preview is taken back while the signal is handled, ahead
  // of the hide.
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 0);
  RunFor(0.6);
  EXPECT_FALSE(drive::Find("SkinSelectionUI"));
  EXPECT_EQ(Skins()->GetSelectedSkin(ItemId), 0);
  // Closing this way logs no action of the range, unlike the cancel button, which logs 200304.
  EXPECT_TRUE(Actions().empty());
}

TEST_F(SkinSelectionTest, ASkinThatThePlayerCannotPayForIsNotKeptAndTheBankOpens) {
  Open(true);
  // One coin short is the tightest case: it fails if the check lets a balance just below the price
  // through.
  Spend(2, 1);
  Tap("Skin2/baseButton");
  Tap("confirmButton");
  RunFor(0.6);
  EXPECT_TRUE(drive::Find("BankPopup"));
  // The refused skin leaves no trace: the old one is shown, and skin 2 is neither unlocked nor
  // selected.
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 0);
  EXPECT_FALSE(Skins()->IsSkinUnlocked(ItemId, 2));
  EXPECT_EQ(Skins()->GetSelectedSkin(ItemId), 0);
}

TEST_F(SkinSelectionTest, ASetWhosePaymentIsRefusedReturnsItsItemsToTheirOwnSkins) {
  Open(true, true);
  Spend(2, 1);
  // A set has no cancel button even when the item already owns a skin, whereas a single item in
  // that state has one.
  EXPECT_FALSE(drive::Find("cancelButton"));
  Tap("Skin2/baseButton");
  // The preview does show skin 2 before payment, so the return to 0 below is a real change.
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 2);
  Tap("confirmButton");
  RunFor(0.6);
  EXPECT_TRUE(drive::Find("BankPopup"));
  EXPECT_EQ(Controller()->ActiveSkinIndex(), 0);
  // A refusal also ends the selection; it does not hold the player in the picker.
  EXPECT_FALSE(InSelection());
  EXPECT_EQ(Actions(), std::vector<int>{200301});
}

// A cutscene whose next command opens the picker as the last one closes does so in the frame of the close,
// while the closed screen is still there until the frame ends: the new picker is a screen of its own.
TEST_F(SkinSelectionTest, APickerOpenedAsTheLastOneClosesStaysOpenUntilItIsClosed) {
  Open(true);
  engine::Lifetime lifetime;
  int reopened = 0;
  engine::Container::Current()->Signals().Subscribe<SkinSelectionSignal>(
      lifetime, [&](const SkinSelectionSignal& signal) {
        // Signals for an opening return first and are not counted, because || stops there. At the
        // first close reopened++ yields 0 and the picker opens again; at the second it yields 1,
        // so the handler returns and the picker stays closed.
        if (signal.IsInSelectionMode || reopened++ > 0) return;
        Helper()->StartSkinSelection(Controller());
      });
  Tap("cancelButton");
  RunFor(0.6);
  // Without exactly one reopening the checks below would say nothing about the new screen.
  ASSERT_EQ(reopened, 1);
  // Time for the new screen's show sequence, in which the end of the old one must not take it
  // away.
  RunFor(1.2);
  EXPECT_TRUE(drive::Find("SkinSelectionUI"));
  EXPECT_TRUE(InSelection());

  Tap("cancelButton");
  RunFor(0.6);
  EXPECT_FALSE(drive::Find("SkinSelectionUI"));
  EXPECT_FALSE(InSelection());
  // One cancel for each of the two screens, so the second answered to its own button.
  EXPECT_EQ(Actions(), (std::vector<int>{200304, 200304}));
}

}  // namespace
}  // namespace quimbrell
