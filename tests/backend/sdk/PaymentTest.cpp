#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/payment/AdsManager.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "data/store/DataManager.h"
#include "tests/backend/sdk/SdkTest.h"
#include "tests/support/LogRecorder.h"

using namespace NimbCore;
using namespace quimbrell;
using namespace testing;

namespace {

class PaymentTest : public SdkTest {
 protected:
  engine::Ref<NimbPaymentManager> Payments() { return Get<NimbPaymentManager>(); }

  std::vector<std::int64_t> OnSale(std::string_view category, bool includeLimitReached) {
    std::vector<std::int64_t> ids;
    for (const auto& package : Payments()->GetPackages(category, includeLimitReached))
      ids.push_back(*package.id);
    return ids;
  }
};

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
  Start<DataManager, MessageManager>();
  LogRecorder log;
  RunFor(1);
  EXPECT_FALSE(Payments()->IsReady());
  EXPECT_THAT(log.Messages(DevLogLevel::ERROR), Contains("Cannot fetch nimb packages from server"));
}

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
  EXPECT_THROW(Payments()->GetLastOrders({}, 51), engine::Error);
}

}  // namespace
