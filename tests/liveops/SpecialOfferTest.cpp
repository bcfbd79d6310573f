/*
 * Checks special offers first on hand-built values, for the rules of availability and the linking
 * of packages, and then in the running game on the served content. The game tests all begin with
 * BootWithPackages, which returns with the offer's popup on screen, after a won level if the first
 * start brought none. From there they tap through the popup and the HUD button, and compare the
 * screen with the manager's state, the saved section and the scores held. Restarts in between show
 * what is kept by the save and the preferences.
 */
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "data/logs/LogConstants.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "engine/storage/Preferences.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "server/Server.h"
#include "session/entry/LevelEnterPopup.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

using Match3::TestGroup;

// Every rule of an offer, at its edges.
TEST(SpecialOffer, EligibilityHoldsAtTheEdgesOfEveryRange) {
  // The baseline that the cases below probe: each case but the first changes one input, so a
  // refusal points to a single rule.
  SpecialOffer offer;
  offer.PaymentPackage = Core::Model::Package{};
  offer.TestGroup = "AB";
  offer.LevelMin = 10, offer.LevelMax = 20;
  offer.CoinMin = 100, offer.CoinMax = 200;
  offer.LifeMax = 4;
  offer.TotalPaymentMin = 0, offer.TotalPaymentMax = 50;
  // Both ends count as inside: a payment 100 s ago passes and one 101 s ago does not.
  offer.LastPaymentMin = 0, offer.LastPaymentMax = 100;
  // With now at 2000, an offer shown at 1940 is 60 s old and may return, while one shown at 1941
  // is 59 s old and may not. The gap to another offer is separate: 29 s is under the 30 required.
  offer.CycleTime = 60;
  offer.RealTimeSinceLastOffer = 30;
  offer.StartDate = 1000, offer.EndDate = 2000;

  // The defaults are themselves an available offer on its edges: now, payment, coins and lives
  // equal their maxima, and the level equals LevelMin. A row therefore names only what it changes.
  struct Case {
    const char* what;
    std::int64_t now = 2000;
    // Left empty, these mean that the offer was never shown, that no other offer came before it
    // and that nothing was ever paid.
    std::optional<std::int64_t> shown, sinceOffer, sincePayment;
    int level = 10, payment = 50, coins = 200, lives = 4;
    TestGroup group = TestGroup::A;
    bool available = true;
  };
  const Case cases[] = {
      {.what = "every range at its upper end"},
      {.what = "a level below", .level = 9, .available = false},
      {.what = "a level above", .level = 21, .available = false},
      {.what = "coins above", .coins = 201, .available = false},
      {.what = "lives above (unlimited lives count as five)", .lives = 5, .available = false},
      {.what = "after the window", .now = 2001, .available = false},
      {.what = "before the window", .now = 999, .available = false},
      {.what = "another test group", .group = TestGroup::C, .available = false},
      {.what = "shown a cycle ago", .shown = 1940},
      {.what = "shown within its cycle", .shown = 1941, .available = false},
      {.what = "another offer just shown", .sinceOffer = 29, .available = false},
      {.what = "paid 100 s ago", .sincePayment = 100},
      {.what = "paid 101 s ago", .sincePayment = 101, .available = false},
      {.what = "never paid: the payment times do not apply", .sincePayment = std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(offer.IsAvailable(c.now, c.shown, c.sinceOffer, c.sincePayment, c.level, c.payment, c.coins,
                                c.lives, c.group),
              c.available)
        << c.what;
  }
  offer.PaymentPackage.reset();
  // Coins and payments are at their minima here and the rest is in range, so only the lack of a
  // package can refuse the offer.
  EXPECT_FALSE(offer.IsAvailable(2000, {}, {}, {}, 10, 0, 100, 0, TestGroup::A)) << "without its package";
}

// An offer may sell any package of the bank, whatever its category; the first of its reference wins.
TEST(SpecialOffer, SellsTheFirstPackageOfItsReferenceWhateverItsCategory) {
  const auto package = [](int id, const char* reference, std::optional<std::string> category) {
    Core::Model::Package made;
    made.id = id;
    made.referenceId = reference;
    made.category = std::move(category);
    return made;
  };
  const std::vector<Core::Model::Package> packages = {package(1, "coins", std::nullopt),
                                                      package(2, "bundle", "starter_pack"),
                                                      package(3, "bundle", std::nullopt)};
  struct Case {
    const char* reference;
    std::optional<std::int64_t> sold;
  };
  // Packages 2 and 3 share the reference "bundle"; 2 comes first in the list and is sold although
  // it has a category.
  const Case cases[] = {{"coins", 1}, {"bundle", 2}, {"unknown", std::nullopt}, {"", std::nullopt}};
  std::vector<SpecialOffer> offers(std::size(cases));
  for (std::size_t i = 0; i < offers.size(); ++i) {
    offers[i].GoogleRefId = cases[i].reference;
    // Linking has to clear an old package as well as set a new one: without this, an unmatched
    // offer left untouched would pass unnoticed.
    offers[i].PaymentPackage = package(9, "stale", std::nullopt);  // from an earlier list
  }
  SpecialOfferManager::LinkPackages(offers, packages);
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const auto& sold = offers[i].PaymentPackage;
    EXPECT_EQ(sold ? sold->id : std::nullopt, cases[i].sold) << cases[i].reference;
  }
}

// On the shipped catalogue and packages, with the store's information known, as a phone would have it.
class SpecialOfferTest : public SessionTest {
 protected:
  SpecialOfferTest() { options.backend.contentFolder = server::Options::BesideProgram("content/served"); }

  // The store's answer is remembered. The café's start offers a package once the bank's list has come,
  // which may be at the first start or only at the next, after a level.
  void BootWithPackages(int level) {
    overrides["starterSections"] = {{"Common", {{"l", level}}}, {"Inventory", {{"sc", {{"1", 1000}}}}}};
    options.backend.overrides = overrides.dump();
    Launch();
    // Written between the launch and the boot, so that the preference is already there when the
    // game starts up.
    engine::Preferences::SetString("LastKnownPackageInfos", "{}");
    AppTest::Boot();
    logs.emplace();
    // The two routes differ in level: if the offer is already here the level stays as given,
    // otherwise a level is won first and the player is one higher.
    if (AwaitOffer()) return;
    popups->Show<LevelEnterPopup>()->Init(false);
    AwaitOpen("LevelEnterPopup");
    ASSERT_TRUE(RunUntil([] {
      // The tutorial's button comes before the play button, and both are tried until the popup has
      // gone, so it does not matter whether a tutorial appears.
      for (const char* control : {"LevelEnterPopup/tutorialFade/button", "LevelEnterPopup/PlayButton"}) {
        if (drive::CanTap(control)) drive::Tap(control);
      }
      return !Shows("LevelEnterPopup");
    }));
    AwaitBoard();
    Win();
    ASSERT_TRUE(AwaitOffer()) << drive::Tree();
  }

  // Closes what opens before it, such as a booster's claim. False once the HUD is clear without it.
  bool AwaitOffer() {
    bool isShown = false;
    const bool isSettled = RunUntil([&] {
      if ((isShown = Shows("SpecialOfferPopup"))) return true;
      if (drive::CanTap("LevelSuccessPopup")) {
        // The success popup is left by a tap and never by Close: while it is shown but cannot be
        // tapped yet, the branch below skips it and the loop waits.
        drive::Tap("LevelSuccessPopup");
      } else if (!Shows("LevelSuccessPopup") && popups->IsAnyPopupOpen() &&
                 !popups->CurrentPopup()->IsClosing()) {
        popups->CurrentPopup()->Close();
      }
      return !Shows("LevelSuccessPopup") && drive::CanTap("Hud/PlayButton");
    });
    RunFor(1);
    // Asked again because the popup may open during the extra second, just after the HUD looked
    // clear. A wait that timed out counts as no offer.
    return isSettled && (isShown || Shows("SpecialOfferPopup"));
  }

  // Past what the weekly events open.
  void ClearHud() {
    // Closes whichever popup is current, the offer's included, so a test must finish with that
    // popup before calling this.
    ASSERT_TRUE(RunUntil([this] {
      if (popups->IsAnyPopupOpen() && !popups->CurrentPopup()->IsClosing()) popups->CurrentPopup()->Close();
      return drive::CanTap("Hud/PlayButton");
    }));
    RunFor(1);
  }

  engine::Ref<SpecialOfferManager> Offers() { return Get<SpecialOfferManager>(); }
};

TEST_F(SpecialOfferTest, AnOfferCountsDownOnTheHudAndBuyingItEndsIt) {
  BootWithPackages(12);
  ASSERT_TRUE(Offers()->HaveActiveOffer()) << "the popup started it";
  EXPECT_EQ(drive::TextOf("SpecialOfferPopup/CoinText"), "1000");
  // Two rewards beside the coins, small.
  EXPECT_TRUE(Shows("Item1") && Shows("Item2"));
  EXPECT_FALSE(Shows("Item3") || Shows("Single"));
  // The offer lasts a day, 86400 s; the tolerance covers the seconds since the popup started it.
  EXPECT_NEAR(Offers()->GetActiveOfferTimeLeft(), 86400, 3);

  drive::Tap("SpecialOfferPopup/CloseButton");
  AwaitGone("SpecialOfferPopup");
  ClearHud();
  ASSERT_TRUE(Shows("SpecialOfferButton"));
  const std::string before = drive::TextOf("SpecialOfferCountdownUi");
  RunFor(5);
  EXPECT_NE(drive::TextOf("SpecialOfferCountdownUi"), before) << "it counts down";
  // Holds while less than a minute of the day has been used, so the steps before this must stay
  // short.
  EXPECT_TRUE(drive::TextOf("SpecialOfferCountdownUi").starts_with("23:59:"))
      << drive::TextOf("SpecialOfferCountdownUi");
  // Read just before buying, so the check on the 1000 coins does not depend on whether a level was
  // won on the way.
  const int coins = Held(ScoreType::Coin);

  drive::Tap("SpecialOfferButton");
  Step(2);
  drive::Strike(engine::Key::Escape);  // too early: the close button is not there yet
  AwaitOpen("SpecialOfferPopup");
  drive::Tap("SpecialOfferPopup/BuyButton");
  AwaitGone("SpecialOfferPopup");
  AwaitOpen("PaymentSuccessPopup");
  EXPECT_FALSE(Offers()->HaveActiveOffer());
  EXPECT_FALSE(Shows("SpecialOfferButton"));
  EXPECT_FALSE(Shows("LoadingPanel"));
  EXPECT_EQ(Held(ScoreType::Coin), coins + 1000);
  EXPECT_EQ(Held(BoosterType::Rainbow), 2);
  EXPECT_EQ(Logged(LogConstants::OFFER_BUY).size(), 1);
  const auto section = Get<DataManager>()->GetData<NimbSpecialOffersData>();
  EXPECT_EQ(section->ActiveOfferNo, 0);
  // The history is keyed by the offer's number as text, while the active offer is held as a
  // number, 0 once none is active.
  EXPECT_EQ(section->SpecialOfferHistory.at("1").BuyCount, 1);
}

// The offer and its timer are saved: it goes on after a restart, ends when its time is up while the game is
// closed, and does not come back within its cycle.
TEST_F(SpecialOfferTest, AnOfferLastsAcrossARestartAndRunsOut) {
  BootWithPackages(12);
  drive::Strike(engine::Key::Escape);
  AwaitGone("SpecialOfferPopup");

  Quit();
  Away(3600);
  AppTest::Boot();
  ClearHud();
  ASSERT_TRUE(Offers()->HaveActiveOffer());
  // The hour away counts although the game was closed: about 82800 s remain, with a wider
  // tolerance for the boot and the play around it.
  EXPECT_NEAR(Offers()->GetActiveOfferTimeLeft(), 86400 - 3600, 30);
  EXPECT_TRUE(Shows("SpecialOfferButton"));

  Quit();
  // Together with the first hour this makes 90000 s, more than the day that the offer lasts.
  Away(86400);
  AppTest::Boot();
  ClearHud();
  EXPECT_FALSE(Offers()->HaveActiveOffer());
  EXPECT_FALSE(Shows("SpecialOfferButton"));
  EXPECT_FALSE(Shows("SpecialOfferPopup")) << "the cycle of a week has not passed";
  const auto section = Get<DataManager>()->GetData<NimbSpecialOffersData>();
  // An offer that runs out without being bought is recorded as rejected, by its number.
  EXPECT_EQ(section->RejectedOffers, std::vector{1});
}

// A channel that only tells the price leaves the purchase waiting; the back key still leaves it.
TEST_F(SpecialOfferTest, TheBackKeyLeavesAPurchaseThatTheChannelDoesNotAnswer) {
  BootWithPackages(12);
  // Added after the boot and before the tap, so that only this purchase meets the silent channel.
  AddMarkup(R"(<ChannelBridgeSettings name="ChannelBridge" payResult="101"/>)");
  drive::Tap("SpecialOfferPopup/BuyButton");
  RunFor(2);
  ASSERT_TRUE(Shows("SpecialOfferPopup") && Shows("LoadingPanel"));
  drive::Strike(engine::Key::Escape);
  AwaitGone("SpecialOfferPopup");
  EXPECT_FALSE(Shows("LoadingPanel"));
  EXPECT_TRUE(Offers()->HaveActiveOffer()) << "nothing was bought";
}

TEST_F(SpecialOfferTest, TheStarterPackIsOfferedOnceAtItsLevel) {
  BootWithPackages(7);  // the level won makes it 8
  // Unlike the timed offer, the pack shows no time area, and its 2000 coins tell the two apart in
  // the same popup.
  EXPECT_FALSE(Shows("SpecialOfferPopup/TimeArea"));
  EXPECT_EQ(drive::TextOf("SpecialOfferPopup/CoinText"), "2000");
  RunFor(1);
  drive::Tap("SpecialOfferPopup/CloseButton");
  ClearHud();
  EXPECT_TRUE(Shows("StarterPackButton"));
  EXPECT_TRUE(engine::Preferences::HasKey("StarterPackShown"));
  Quit();
  AppTest::Boot();
  ClearHud();
  // After the restart the pack is still for sale, and the HUD button is the way back to it.
  drive::Tap("StarterPackButton");
  AwaitOpen("SpecialOfferPopup");
  EXPECT_EQ(drive::TextOf("SpecialOfferPopup/CoinText"), "2000");
}

}  // namespace

}  // namespace quimbrell
