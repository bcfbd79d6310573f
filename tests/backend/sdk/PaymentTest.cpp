/*
 * Runs the payment manager and the ads manager inside a started game and checks which packages are
 * on sale, what a payment result grants, and which mail and orders are read. A purchase goes in
 * through Pay or BuyPackage, the channel bridge answers some frames later with the code set in
 * markup, and the outcome comes back as a success or fail signal. Several tests quit or kill the
 * game and start it again, so that they see what was stored and not what was in memory.
 */
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/payment/AdsManager.h"
#include "backend/sdk/payment/IPaymentHandler.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "data/store/DataManager.h"
#include "economy/EconomySetup.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/storage/File.h"
#include "tests/backend/sdk/SdkTest.h"
#include "tests/support/LogRecorder.h"

using namespace NimbCore;
using namespace quimbrell;
using namespace testing;

namespace {

class PaymentTest : public SdkTest {
 protected:
  engine::Ref<NimbPaymentManager> Payments() { return Get<NimbPaymentManager>(); }

  // Returns the ids in the order GetPackages lists them. Each id is dereferenced unchecked, so
  // every package a test lines up needs one.
  std::vector<std::int64_t> OnSale(std::string_view category, bool includeLimitReached) {
    std::vector<std::int64_t> ids;
    for (const auto& package : Payments()->GetPackages(category, includeLimitReached))
      ids.push_back(*package.id);
    return ids;
  }
};

// The stored count for "once" is 1. That sells out package 4, whose limit is 1, but leaves package
// 5 on sale with its limit of 2. One matching test group is enough and case counts: ["b","a"] lets
// package 2 through while ["B"] keeps package 3 out, and the empty list of package 5 restricts
// nothing. Package 6, whose limit is no number, is not offered. Asking for sold-out packages as
// well brings back 4, but not 3.
TEST_F(PaymentTest, SellsWhatIsForThisPlayerAndNotSoldOut) {
  options.backend.overrides = R"({"starterSections":{"Payment":{"pbc":{"once":1}}},"packages":[
      {"id":1,"category":"offer"},
      {"id":2,"category":"offer","appData":{"TestGroups":["b","a"]}},
      {"id":3,"category":"offer","appData":{"TestGroups":["B"]}},
      {"id":4,"category":"offer","appData":{"BuyCountKey":"once","BuyLimit":1}},
      {"id":5,"category":"coin","appData":{"BuyCountKey":"once","BuyLimit":2,"TestGroups":[]}},
      {"id":6,"category":"coin","appData":{"BuyLimit":"many"}}]})";
  Start<NimbPaymentManager>();
  EXPECT_THAT(OnSale("offer", false), ElementsAre(1, 2));
  EXPECT_THAT(OnSale("offer", true), ElementsAre(1, 2, 4));
  EXPECT_THAT(OnSale("", false), ElementsAre(1, 2, 5));
  EXPECT_FALSE(Payments()->HasInAppPackageInfos());

  Quit();
  options.backend.overrides = R"({"packages":[]})";
  // The payment manager is not among the services started by name here, because with an empty
  // package list it is still not ready after a second.
  Start<DataManager, MessageManager>();
  LogRecorder log;
  RunFor(1);
  EXPECT_FALSE(Payments()->IsReady());
  EXPECT_THAT(log.Messages(DevLogLevel::ERROR), Contains("Cannot fetch nimb packages from server"));
}

// The listener reads the inventory while the signal is being delivered, so the expected texts hold
// only if the goods are booked before the signal is fired.
TEST_F(PaymentTest, TheChannelsResultGrantsThePackageAndThenAnnouncesIt) {
  Start<InventoryManager, ExchangeManager, UnlimitedTypeManager>();
  RegisterEconomyHandlers(*engine::ProjectContext::Get());
  const auto inventory = Get<InventoryManager>();
  const int coinsAtStart = inventory->GetValue(ScoreType::Coin);
  // The amount is text and stands for coins. The booster amount 2.9 counts as 2, and 600 seconds
  // of unlimited life are 10 minutes.
  const auto package = engine::FromJson<Core::Model::Package>(R"({"id":5,"amount":"1005","items":[
      {"assetType":"booster","assetCode":"3","amount":2.9},{"assetType":"unlimited","assetCode":"life","amount":600}]})");

  std::vector<std::string> heard;
  Get<engine::SignalBus>()->Subscribe<PaymentSuccessSignal>(
      lifetime, [&](const PaymentSuccessSignal& signal) {
        // Adding 30 before dividing by 60 rounds to the nearest minute, so a few seconds lost
        // since the grant do not matter: 595 left gives 625 / 60 = 10.
        heard.push_back(fmt::format(
            "{}: {} coins, {} rainbows, {} min", *signal.Package.id,
            inventory->GetValue(ScoreType::Coin) - coinsAtStart, inventory->GetValue(BoosterType::Rainbow),
            (Get<UnlimitedTypeManager>()->GetRemainingTime(UnlimitedType::Life) + 30) / 60));
      });
  Get<engine::SignalBus>()->Subscribe<PaymentFailSignal>(lifetime, [&](const PaymentFailSignal& signal) {
    heard.push_back(
        fmt::format("{}: failed, {} {}", *signal.Package.id, signal.IsUserCanceled, signal.IsSupport));
  });
  // No payment is open yet, so neither a paid code nor unreadable text may grant or announce
  // anything. The first IsEmpty check in the loop below would show it.
  for (const char* unexpected : {R"({"Code":102})", "no JSON"}) Get<AdsManager>()->OnJavaBack(unexpected);

  // The totals run on from one round to the next. Code 210 adds another 2 rainbows, but 100 coins
  // instead of 1005 and one minute instead of ten.
  const std::pair<int, const char*> results[] = {{102, "5: 1005 coins, 2 rainbows, 10 min"},
                                                 {210, "5: 1105 coins, 4 rainbows, 11 min"},
                                                 {202, "5: failed, false false"}};
  const auto tip = engine::Node::Create("Tip");
  tip->SetActive(false);
  for (const auto& [code, expected] : results) {
    AddMarkup(fmt::format(R"(<ChannelBridgeSettings name="ChannelBridge" payResult="{}"/>)", code));
    Get<AdsManager>()->Pay(package, tip);
    // Pay must not answer within its own call; the result comes with the frames that follow.
    EXPECT_THAT(heard, IsEmpty());
    Step(2);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(expected));
    EXPECT_EQ(tip->IsActive(), code == 202);
    // Said twice, a payment is granted once; a failure stays open to a payment after all.
    Get<AdsManager>()->OnJavaBack(fmt::format(R"({{"Code":{}}})", code));
    EXPECT_EQ(std::exchange(heard, {}).size(), code == 202 ? 1U : 0U) << code;
  }
  // The last round failed and left its payment open, so this late 102 still grants the whole
  // package: 1105 + 1005 = 2110 coins, 4 + 2 rainbows and 11 + 10 minutes.
  Get<AdsManager>()->OnJavaBack(R"({"Code":102})");
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("5: 2110 coins, 6 rainbows, 21 min"));

  Quit();
  Start<InventoryManager>();
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Coin), coinsAtStart + 2110);
  EXPECT_EQ(Get<InventoryManager>()->GetValue(BoosterType::Rainbow), 6);
}

// Without unlimited time, whose journal asks for a save of its own, nothing else writes the package soon.
TEST_F(PaymentTest, APackageGrantedJustBeforeAKillIsKept) {
  Start<InventoryManager, ExchangeManager>();
  RegisterEconomyHandlers(*engine::ProjectContext::Get());
  const int coinsAtStart = Get<InventoryManager>()->GetValue(ScoreType::Coin);
  AddMarkup(R"(<ChannelBridgeSettings name="ChannelBridge" payResult="102"/>)");
  Get<AdsManager>()->Pay(engine::FromJson<Core::Model::Package>(
      R"({"id":5,"amount":"300","items":[{"assetType":"booster","assetCode":"3","amount":2}]})"));
  Step(2);
  ASSERT_EQ(Get<InventoryManager>()->GetValue(BoosterType::Rainbow), 2);
  // Lets the writes already queued reach the disk. What is lost in the kill after that was never
  // handed over for writing.
  engine::File::AwaitWrites();
  Kill();

  Start<InventoryManager>();
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Coin), coinsAtStart + 300);
  EXPECT_EQ(Get<InventoryManager>()->GetValue(BoosterType::Rainbow), 2);
}

// Without a handler the failure is signalled inside BuyPackage itself. With one, nothing is heard
// until the channel's 202 arrives. Either way there is exactly one failure in the end, so the
// first case must not reach the channel as well.
TEST_F(PaymentTest, BuyingGoesToTheChannelOnlyWhenThereIsAHandler) {
  struct Handler : IPaymentHandler {
    bool IsReady() const override { return true; }
    bool settlePayment(const Core::Model::Package&) override { return false; }
    bool makeInGamePayment(const Core::Model::Package&, const Core::Model::PackagePrice&) override {
      return false;
    }
    void failPayment(const Core::Model::Package&, const Core::Model::PackagePrice&) override {}
    engine::Json createExtra(const Core::Model::Package&) override { return {}; }
  };
  for (const bool hasHandler : {false, true}) {
    Launch();
    AddMarkup(R"(<ChannelBridgeSettings name="ChannelBridge" payResult="202"/>)");
    engine::ProjectContext::Create([&](engine::Container& container) {
      container.Signals().Declare<PaymentFailSignal>();
      container.Bind<AdsManager>();
      container.Bind<NimbPaymentManager>();
      // The manager looks for the interface, so the handler is bound as IPaymentHandler and not
      // just under its own type.
      if (hasHandler) container.Bind<Handler>().As<IPaymentHandler>();
    });
    int failures = 0;
    Get<engine::SignalBus>()->Subscribe<PaymentFailSignal>(lifetime, [&] { ++failures; });
    Payments()->SetEnabled(false);  // so that it never starts, and needs no backend
    Payments()->BuyPackage({});
    EXPECT_EQ(failures, hasHandler ? 0 : 1);
    Step(2);
    EXPECT_EQ(failures, 1);
    Restart();
  }
}

// The last request confirms messages 1, 2 and 3 as one list, %2C being an encoded comma. The
// support message with pid 404 is left out of it, and a payment message without a body is still
// consumed.
TEST_F(PaymentTest, ConsumesItsMail) {
  StartAndTakeOver<NimbPaymentManager>();
  server.Give(
      Success(R"([{"mid":"1","type":"Payment"},{"mid":"2","type":"order_update","message":{"price":0.99}},
                          {"mid":"3","type":"PaymentSupportMessage","message":{"pid":1}},
                          {"mid":"4","type":"PaymentSupportMessage","message":{"pid":404}}])"));
  Get<MessageManager>()->CheckMessages();
  Step(4);
  EXPECT_THAT(TakeRequests().back(), EndsWith("mids=1%2C2%2C3"));
  EXPECT_EQ(Get<MessageManager>()->messageCollection.Messages.at(0)->State, MessageState::Read);
}

// Orders already read are kept. Limit 2 fetches two, limit 1 is met from those without a request,
// and limit 50 asks the server for the missing 50 - 2 = 48 and gets one more, which makes 3.
TEST_F(PaymentTest, ReadsEachOrderOnce) {
  StartAndTakeOver<NimbPaymentManager>();
  server.Give(Success(R"([{"id":9},{"id":8}])"));
  server.Give(Success(R"([{"id":7}])"));
  std::vector<std::size_t> counts;
  for (const int limit : {2, 1, 50}) {
    Payments()->GetLastOrders([&](const auto& orders) { counts.push_back(orders.size()); }, limit);
    Step(2);
  }
  EXPECT_THAT(counts, ElementsAre(2, 1, 3));
  EXPECT_THAT(TakeRequests(), ElementsAre(_, HasSubstr("_limit%22%3A%2048")));
  // 50 is still accepted above and 51 is refused by throwing, before the empty callback could
  // matter.
  EXPECT_THROW(Payments()->GetLastOrders({}, 51), engine::Error);
}

}  // namespace
