/*
 * Follows a package from its JSON to what the player holds. PaymentHandler turns the items into
 * exchanges, which one test checks without a game; the others boot a session, drive the bank and
 * its payment popups by taps, keys and signals, and read the balances, the log or the popups that
 * result. The player starts with 1000 coins, the base of the sums below.
 */
#include "backend/sdk/payment/AdsManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "data/logs/LogConstants.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPopup.h"
#include "liveops/bank/PaymentHandler.h"
#include "liveops/bank/PaymentPopups.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

using BankTest = SessionTest;
using Core::Model::Package;

// Takes the items as JSON objects parted by commas; the doubled braces come out of the format as
// single ones.
Package PackageOf(std::string_view items) {
  return engine::FromJson<Package>(fmt::format(R"({{"id":7,"items":[{}]}})", items));
}

TEST(PaymentHandler, ConvertsAPackageWholeOrNotAtAll) {
  // Amounts lose their fraction, so 2.9 lives become 2, and a booster's code is its number as
  // text: "4" gives Hammer.
  const std::string good =
      R"({"assetType":"score","assetCode":"life","amount":2.9},{"assetType":"booster","assetCode":"4","amount":1},
                              {"assetType":"unlimited","assetCode":"doublePlanes","amount":60})";
  EXPECT_EQ(PaymentHandler::PackageToExchange(PackageOf(good)),
            std::vector({ExchangeData::Of(ScoreType::Life, 2), ExchangeData::Of(BoosterType::Hammer, 1),
                         ExchangeData::Of(UnlimitedType::DoublePlanes, 60)}));
  // One unsound item spoils the three sound ones before it: an amount of zero, no amount, a code
  // that is no number, or a kind that cannot be unlimited.
  for (const char* bad : {R"({"assetType":"score","assetCode":"coin","amount":0})",
                          R"({"assetType":"score","assetCode":"coin"})",
                          R"({"assetType":"booster","assetCode":"x","amount":1})",
                          R"({"assetType":"unlimited","assetCode":"coin","amount":1})"}) {
    EXPECT_FALSE(PaymentHandler::PackageToExchange(PackageOf(good + "," + bad))) << bad;
  }
}

TEST_F(BankTest, ListsOnlyWholeOffersAndGrantsOneForEachVideo) {
  // Only package 4 is listed: 1 is not an offer, the amount of 2 is not a number, and 3 has an
  // item without an amount.
  overrides["packages"] = engine::Json::parse(R"([
      {"id":1,"category":"coin","amount":"5"},
      {"id":2,"category":"offer","amount":"many","items":[{"assetType":"booster","assetCode":"1","amount":1}]},
      {"id":3,"category":"offer","amount":"5","items":[{"assetType":"booster","assetCode":"1"}]},
      {"id":4,"category":"offer","amount":"100","items":[{"assetType":"booster","assetCode":"1","amount":2},
                                                         {"assetType":"unlimited","assetCode":"life","amount":5400}]}])");
  Boot();
  int closings = 0;
  for (int visit = 1; visit <= 2; ++visit) {
    popups->Show<BankPopup>([&] { ++closings; });
    Step(2);
    // Two frames after Show the key must do nothing, or the offer would be gone when it is looked
    // for below.
    drive::Strike(engine::Key::Escape);  // too early
    RunFor(1);
    ASSERT_EQ(drive::FindAll("BankSpecialPackage").size(), 1);
    // 5400 seconds are an hour and a half, of which the label shows only the whole hour.
    EXPECT_EQ(drive::TextOf("UnlimitedLifeLocalizedLabelUi"), "1 h");

    drive::Tap("AdButton");
    RunFor(3);
    // Each video adds 100 coins: 1100 after the first visit, 1200 after the second.
    EXPECT_EQ(Held(ScoreType::Coin), 1000 + 100 * visit);
    drive::Strike(engine::Key::Escape);
    AwaitHud();
  }
  EXPECT_EQ(closings, 2);
  EXPECT_EQ(Held(BoosterType::BombAndFirework), 4);
  // The two grants add up to 10800 seconds, but the time has been running since the first, hence
  // the tolerance of 20.
  EXPECT_NEAR(Get<UnlimitedTypeManager>()->GetRemainingTime(UnlimitedType::Life), 2 * 5400, 20);
  EXPECT_EQ(Logged(LogConstants::BANKPOPUP_OPEN_FIRSTTIME).size(), 1);
  EXPECT_EQ(Logged(LogConstants::BANKPOPUP_OPEN).size(), 1);
}

// The channel's failed payment brings the bank's offer of a video, which hands one to the channel or goes.
TEST_F(BankTest, AFailedPaymentOffersAVideoInstead) {
  Boot();
  popups->Show<BankPopup>();
  AwaitOpen("BankPopup");
  const engine::Ref<engine::Node> tip = drive::Require("BankPopup")->FindDeep("AdTipRewardPopup");
  ASSERT_TRUE(tip);
  EXPECT_FALSE(tip->IsActive());
  AddMarkup(R"(<ChannelBridgeSettings name="ChannelBridge" payResult="202"/>)");
  for (const char* answer : {"CancelButton", "AgreeButton"}) {
    SCOPED_TRACE(answer);
    Get<AdsManager>()->Pay(PackageOf(R"({"assetType":"booster","assetCode":"1","amount":1})"), tip);
    RunFor(2);
    ASSERT_TRUE(tip->IsActive());
    drive::Tap("PaymentFailPopup");  // which the failure shows first, over the bank
    RunFor(1);
    EXPECT_EQ(drive::TextOf("AdTipRewardPopup/CancelButton"), "No, thanks");
    drive::Tap(std::string("AdTipRewardPopup/") + answer);
    RunFor(0.5);
    // Either button hides the tip, so the next round starts from a hidden one; only AgreeButton
    // goes on to a video.
    EXPECT_FALSE(tip->IsActive());
    EXPECT_EQ(Shows("RewardedVideoCard"), std::string_view(answer) == "AgreeButton");
  }
}

TEST_F(BankTest, TheHandlerSettlesChargesAndRefunds) {
  Boot();
  const auto handler = Get<NimbCore::IPaymentHandler>();
  // The price is charged in whole coins: 600.9 takes 600 of the 1000, and the 400 left are too few
  // for a second charge.
  const Core::Model::PackagePrice price{.salePrice = 600.9, .currency = "#coin"};
  EXPECT_TRUE(handler->makeInGamePayment({}, price));
  EXPECT_FALSE(handler->makeInGamePayment({}, price));
  // Only a price in #coin is given back: the CNY failure leaves 400, the next one returns 600, and
  // the settled package adds 50, which makes 1050.
  handler->failPayment({}, {.salePrice = 5, .currency = "CNY"});
  EXPECT_EQ(Held(ScoreType::Coin), 400);
  handler->failPayment({}, price);
  EXPECT_TRUE(handler->settlePayment(PackageOf(R"({"assetType":"score","assetCode":"coin","amount":50})")));
  EXPECT_EQ(Held(ScoreType::Coin), 1050);
}

TEST_F(BankTest, APurchaseEndsInAPopupUnlessThePlayerCancelledIt) {
  Boot();
  const auto signals = Get<engine::SignalBus>();
  signals->Fire(NimbCore::PaymentFailSignal{.IsUserCanceled = true});
  EXPECT_FALSE(Shows("PaymentFailPopup"));
  // With IsSupport set, the popup comes even for a cancelled payment.
  signals->Fire(NimbCore::PaymentFailSignal{.IsUserCanceled = true, .IsSupport = true});
  AwaitOpen("PaymentFailPopup");
  drive::TapAt({10, 10});
  AwaitGone("PaymentFailPopup");

  // The bank is open when the success comes, yet one tap on OkButton leads back to the HUD.
  popups->Show<BankPopup>();
  AwaitOpen("BankPopup");
  signals->Fire(NimbCore::PaymentSuccessSignal{
      .Package = {.appData = R"({"SpriteName":"coins_large"})", .category = "starter_pack"}});
  AwaitOpen("PaymentSuccessPopup");
  drive::Tap("OkButton");
  AwaitHud();
}

// The picture of the package comes from the bank's icons when its data names one there; the keys that the
// bank does not read play no part.
TEST_F(BankTest, TheSuccessPopupShowsThePictureThatThePackageNames) {
  Boot();
  const auto shown = [this](const char* appData) {
    popups->Show<PaymentSuccessPopup>({.Package = {.appData = appData}});
    AwaitOpen("PaymentSuccessPopup");
    // Read before the tap, since the popup that holds the image is closed by it.
    const auto sprite = drive::Find("PaymentSuccessPopup/PackageImage")->Get<engine::Image>()->GetSprite();
    drive::Tap("PaymentSuccessPopup/OkButton");
    AwaitGone("PaymentSuccessPopup");
    return sprite;
  };
  const auto plain = shown("");
  const auto large =
      engine::Assets::Load<engine::SpriteAtlas>("Atlases/BankPackageIcons")->GetSprite("coins_large");
  // Were the two pictures missing or the same, the comparisons below would prove nothing.
  ASSERT_TRUE(plain && large);
  ASSERT_NE(plain, large);
  EXPECT_EQ(shown(R"({"SpriteName":"coins_large"})"), large);
  EXPECT_EQ(shown(R"({"SpriteName":"coins_large","BuyLimit":"once","TestGroups":"A"})"), large);
  // Data without a usable name, such as icons/gift, which is not among the bank's icons, falls
  // back to the plain picture and does not leave the image empty.
  for (const char* appData :
       {"{}", R"({"SpriteName":""})", R"({"SpriteName":"icons/gift"})", R"({"Title":"x"})"}) {
    EXPECT_EQ(shown(appData), plain) << appData;
  }
}

}  // namespace

}  // namespace quimbrell
