/*
 * Runs whole starts of the game and checks the requests they make, the identity they end with and
 * what happens when login, settings, stored data or the connection fail. NimbManagerTest uses
 * either the embedded backend, whose requests it collects through onRequest, or a scripted server
 * set as backendUrl before the start. Quit followed by Start stands for a second run on the same
 * device, with the preferences kept unless a test changes them. The connection tests need no
 * backend: they change the device's reachability or fire the status hooks and read what a Witness
 * heard.
 */
#include <mutex>

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/device/VersionLimitHelper.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "data/store/DataManager.h"
#include "engine/storage/Preferences.h"
#include "tests/backend/sdk/SdkTest.h"

using namespace NimbCore;
using namespace testing;
using engine::Preferences;

namespace {

class NimbManagerTest : public SdkTest {
 protected:
  NimbManagerTest() {
    options.backend.onRequest = [this](const std::string& line) {
      // The mutex guards the list shared by this callback and TakeServed, so both must hold it
      // while they touch the list.
      const std::scoped_lock lock(mutex);
      if (line.find("/content/") == line.npos) served.push_back(line);
    };
  }

  // What the embedded backend has been asked since the last call, downloads aside.
  std::vector<std::string> TakeServed() {
    const std::scoped_lock lock(mutex);
    // Taking also empties the list, so each check covers just the time since the one before.
    return std::exchange(served, {});
  }

  engine::Ref<NimbManager> Nimb() { return Get<NimbManager>(); }

 private:
  std::mutex mutex;
  std::vector<std::string> served;
};

// Leaves out what the friends and their gifts ask at every start: the list read back in one batch, and
// the period's record of gifts.
std::vector<std::string> WithoutFriends(std::vector<std::string> served) {
  // The removed lines are collected and must be exactly one batch and then one gifts request. The
  // helper therefore suits a list that contains one start; on a quiet stretch its own check fails.
  std::vector<std::string> friends;
  std::erase_if(served, [&](const std::string& line) {
    const bool isFriends = line == "POST /batch" || line.ends_with("/tmpdata/gifts");
    if (isFriends) friends.push_back(line);
    return isFriends;
  });
  EXPECT_THAT(friends, testing::ElementsAre("POST /batch", testing::EndsWith("/tmpdata/gifts")));
  return served;
}

// Leaves out the player's club and the requests to join one, which a player without a club reads at start.
std::vector<std::string> WithoutClub(std::vector<std::string> served) {
  std::vector<std::string> club;
  // Matches the path anywhere in the line, so both the club list and the join requests are taken
  // out. As with the friends, the check below demands that one start is in the list.
  std::erase_if(served, [&](const std::string& line) {
    const bool isClub = line.find("/clans") != line.npos;
    if (isClub) club.push_back(line);
    return isClub;
  });
  EXPECT_THAT(
      club, testing::ElementsAre(testing::EndsWith("/clans"), testing::EndsWith("/clans/requests?extend=1")));
  return served;
}

// Leaves out the player's name and level, which each start sends once its save has been written.
std::vector<std::string> WithoutCommon(std::vector<std::string> served, int& sent) {
  std::erase_if(served, [&](const std::string& line) {
    const bool isCommon = line.starts_with("PUT ") && line.ends_with("/data/Common");
    // Counts instead of checking, because the moment of this write is not fixed. The caller
    // compares the total once enough time has passed.
    sent += isCommon;
    return isCommon;
  });
  return served;
}

TEST_F(NimbManagerTest, FirstAndSecondStartMakeExactlyTheirRequests) {
  int common = 0;
  Start<NimbPaymentManager>();
  RunFor(5);
  // The two equal AnyOf matchers let the second details request and the user data arrive in either
  // order, while the other requests keep their places.
  EXPECT_THAT(WithoutCommon(WithoutClub(WithoutFriends(TakeServed())), common),
              ElementsAre("POST /apps/login_or_register", "POST /apps/details", "POST /apps/settings",
                          AnyOf("POST /apps/details", "POST /apps/user_data"),
                          AnyOf("POST /apps/details", "POST /apps/user_data"), "POST /charge_packages"));
  // Another 30 seconds may bring no request but the write of Common, which must by then have been
  // sent once, whether in the first 5 seconds or in these.
  RunFor(30);
  EXPECT_THAT(WithoutCommon(TakeServed(), common), IsEmpty());
  EXPECT_EQ(common, 1);
  EXPECT_TRUE(Nimb()->BrandNewUser());
  EXPECT_EQ(Nimb()->GetUserApp()->cntc, "CN");
  const std::string id = Nimb()->GetNimbAppUID();
  EXPECT_THAT(id, MatchesRegex(R"([0-9]{10}\.quimbrell)"));

  Quit();
  Start<NimbPaymentManager>();
  RunFor(5);
  // The second run asks for no user data, and the player is no longer new but has the same id.
  EXPECT_THAT(WithoutCommon(WithoutClub(WithoutFriends(TakeServed())), common),
              ElementsAre("POST /apps/login_or_register", "POST /apps/details", "POST /apps/settings",
                          AnyOf("POST /apps/details", "POST /charge_packages"),
                          AnyOf("POST /apps/details", "POST /charge_packages")));
  EXPECT_FALSE(Nimb()->BrandNewUser());
  EXPECT_EQ(Nimb()->GetNimbAppUID(), id);

  // With the 5 seconds above, nothing is due at 309 seconds, and the settings are asked for again
  // by 311. Each stretch of 300 seconds after that brings one more such request.
  RunFor(304);
  EXPECT_THAT(WithoutCommon(TakeServed(), common), IsEmpty());
  RunFor(2);
  EXPECT_THAT(TakeServed(), ElementsAre("POST /apps/settings"));
  RunFor(300);
  EXPECT_THAT(TakeServed(), ElementsAre("POST /apps/settings"));
  EXPECT_EQ(common, 2);
}

TEST_F(NimbManagerTest, TheDeviceKeepsItsPlayerWhenTheStoredIdentityIsLostOrForeign) {
  Start<NimbManager>();
  const std::string id = Nimb()->GetNimbAppUID();
  // One mishap loses all preferences, the other leaves an identity stored under a different
  // platform. In both cases the player counts as new on the device, yet the backend returns the
  // same id.
  const engine::Action<> mishaps[] = {
      Preferences::DeleteAll,
      [] {
        Preferences::SetString("NimbUniqueIdentifier", "another");
        Preferences::SetString("DevelopmentPlatform", "Test");
      },
  };
  for (const auto& mishap : mishaps) {
    // The mishap must fall between two runs, so that the next start reads the changed preferences.
    Quit();
    mishap();
    Start<NimbManager>();
    EXPECT_TRUE(Nimb()->BrandNewUser());
    EXPECT_EQ(Nimb()->GetNimbAppUID(), id);
  }

  // An identity changed through the manager is kept, unlike one that was merely written to the
  // preferences, so the next login gives a different player.
  Nimb()->ChangeNimbUniqueIdentifier("another");
  Quit();
  Start<NimbManager>();
  EXPECT_NE(Nimb()->GetNimbAppUID(), id);
}

TEST_F(NimbManagerTest, LoginCarriesTheDeviceAndTheGameHeaders) {
  // The device and the answers have to be in place before Start, since the login is the first
  // request and uses both.
  host::Device::Use<AdjustableDevice>().facts = {.model = "P30", .name = "Mine"};
  options.backendUrl = server.Url();
  server.Give(Success(R"({"user_id":"玩家 7.quimbrell"})"));
  // The player's entry comes second, so the staff mark has to be found by the id from the login
  // and not by position.
  server.Give(Success(R"({"apps":[{"appuid":"1.other"},{"appuid":"7.quimbrell","sdt":"staff"}]})"));
  Start<NimbManager>();

  const auto requests = server.Requests();
  EXPECT_EQ(engine::ParseJson(requests[0].body),
            (engine::Json{{"uvid", host::Device::Get().UniqueIdentifier()},
                          {"deviceModel", "P30"},
                          {"deviceName", "Mine"},
                          {"channel", "Pellacor"}}));
  // 1025003 is version 1.25.3 with three digits for each part.
  EXPECT_EQ(requests[0].headers.First("X-Game-Version"), "1025003");
  EXPECT_THAT(*requests[0].headers.First("X-Game-GatewayKey"), MatchesRegex("[0-9]{3}"));
  // The id has a space and characters outside ASCII, and has to reach the header unchanged. The
  // third request carries the part after the dot instead of the whole id.
  EXPECT_EQ(requests[1].headers.First("user_id"), "玩家 7.quimbrell");
  EXPECT_EQ(requests[2].headers.First("user_id"), "quimbrell");
  EXPECT_TRUE(Nimb()->IsStaff());
}

TEST_F(NimbManagerTest, AFailedLoginIsReportedOnceAsALostConnection) {
  // The number is how many requests the answer leads to. An answer that cannot be used, or a 403,
  // ends the login at once, while a 503 or silence is tried six times. An id with a slash, a
  // backslash or a line break is refused, as ids are put into paths and headers.
  const std::pair<ScriptedServer::Answer, int> failures[] = {
      {Success("{}"), 1},
      {Success(R"({"user_id":""})"), 1},
      {Success(R"({"user_id":"../../x"})"), 1},
      {Success(R"({"user_id":"a\\b"})"), 1},
      {Success(R"({"user_id":"7\r\nX-Staff: 1"})"), 1},
      {Success(R"({"user_id":[7]})"), 1},
      {{.body = "<html>"}, 1},
      {{.status = 403}, 1},
      {{.status = 503}, 6},
      {noAnswer, 6},
  };
  options.backendUrl = server.Url();
  int losses = 0;
  ServerStatusHandler::onConnectionLoss.Subscribe(lifetime, [&] { ++losses; });
  for (const auto& [answer, attempts] : failures) {
    SCOPED_TRACE(answer.body);
    losses = 0;
    // Queues one answer for each attempt, so that the resends meet the same failure as the first
    // request.
    server.Give(answer, attempts);
    Start<>();
    // 35 seconds outlast the six attempts, and the single loss shows that the attempts in between
    // are not reported.
    RunFor(35);
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(Nimb()->IsReady());
    EXPECT_EQ(Nimb()->GetNimbAppUID(), "");
    EXPECT_THAT(TakeRequests(), AllOf(SizeIs(attempts), Each("POST /apps/login_or_register")));
    Restart();
  }
}

TEST_F(NimbManagerTest, MalformedSettingsFallBackToTheirDefaults) {
  // "1.26.0" packs to 1026000. "soon", a null and a missing entry give 0, and so does "1.5", which
  // is no whole number.
  const std::tuple<const char*, int, int> cases[] = {
      {R"({"settings":{"versionLimitGgl":"1.26.0","TestId":"12"}})", 1'026'000, 12},
      {R"({"settings":{"versionLimitGgl":"soon","TestId":"1.5"}})", 0, 0},
      {R"({"settings":{"versionLimitGgl":null}})", 0, 0},
  };
  for (const auto& [overrides, maxVersion, testId] : cases) {
    options.backend.overrides = overrides;
    Start<NimbManager>();
    EXPECT_EQ(VersionLimitHelper::getMaxVersion(*Nimb()), maxVersion);
    EXPECT_EQ(Nimb()->getTestId(), testId);
    Quit();
  }
}

TEST_F(NimbManagerTest, AStoredUserDetailThatCannotBeReadIsNone) {
  Launch();
  const std::pair<const char*, bool> stored[] = {{R"({"apps":[{"appuid":"7.quimbrell"}]})", true},
                                                 {"{\"apps\":[", false},
                                                 {R"({"apps":7})", false},
                                                 {"[1,2]", false}};
  for (const auto& [text, isRead] : stored) {
    SCOPED_TRACE(text);
    Preferences::SetString("TarskUserDetail", text);
    // A new manager is made for each text, so the result depends on what is stored now and not on
    // what an earlier manager read.
    EXPECT_EQ(engine::Node::Create("Nimb")->Add<NimbManager>()->GetUserDetail() != nullptr, isRead);
  }
}

TEST_F(NimbManagerTest, ConfigurationNeedsItsKeysAndFillsInTheRest) {
  Launch();
  const NimbConfig defaults = NimbConfig::Parse("");
  EXPECT_EQ(defaults.appId, "uni_test");

  engine::Json tree = engine::ToTree(defaults);
  // The keys are erased one after the other: without brocker the default is filled in, so the
  // later exception is due to vendors.
  tree.erase("brocker");
  EXPECT_EQ(NimbConfig::Parse(engine::PrintJson(tree)).brocker, defaults.brocker);
  tree.erase("vendors");
  EXPECT_THROW(NimbConfig::Parse(engine::PrintJson(tree)), engine::RecordError);
}

// Notes each connection event as a short text, so that order and repeats can be compared. A ban
// and an unknown error leave no trace in it.
struct Witness : engine::Object, IConnectionSubscriber {
  void OnConnectionLoss() override { heard.push_back("loss"); }
  void OnConnectToLocal() override { heard.push_back("local"); }
  void OnConnectToMobil() override { heard.push_back("mobile"); }
  void LateConnectionLoss() override { heard.push_back("late"); }
  void OnNimbConnectionLoss() override { heard.push_back("backend lost"); }
  void OnNimbConnectionRestored() override { heard.push_back("backend back"); }
  void OnNimbInitConnectionFail() override { heard.push_back("never reached"); }
  void OnTokenExpire() override { heard.push_back("token"); }
  void OnBannedUser() override {}
  void OnUnknownError() override {}

  std::vector<std::string> Take() { return std::exchange(heard, {}); }

  std::vector<std::string> heard;
};

using ConnectionManagerTest = EngineTest;

TEST_F(ConnectionManagerTest, ReportsChangesAndOneLateLossForEachOutage) {
  using enum host::Reachability;
  AdjustableDevice& device = host::Device::Use<AdjustableDevice>();
  // The device starts out unreachable, so the first step reports a loss without a connection
  // before it.
  device.reachability = NotReachable;
  const auto connection = engine::ProjectContext::Create([](engine::Container& c) {
                            c.Bind<ConnectionManager>();
                          })->Resolve<ConnectionManager>();
  Witness witness;
  connection->AddDelegate({&witness, &witness}, 10);

  // 9.9 seconds without a network give the loss alone, and the next 30 give one late loss, not
  // several. The outage of 5 seconds ends too soon for a late loss, and none follows in the 20
  // seconds of mobile data. The last outage, of 12 seconds, is long enough for both.
  const std::tuple<host::Reachability, double, std::vector<std::string>> steps[] = {
      {NotReachable, 9.9, {"loss"}}, {NotReachable, 30, {"late"}},  {LocalNetwork, 1, {"local"}},
      {NotReachable, 5, {"loss"}},   {CarrierData, 20, {"mobile"}}, {NotReachable, 12, {"loss", "late"}},
  };
  for (const auto& [reachability, seconds, heard] : steps) {
    device.reachability = reachability;
    RunFor(seconds);
    EXPECT_EQ(witness.Take(), heard);
  }

  using Status = ServerStatusHandler;
  // Six events give four reports. A loss before any success means the backend was never reached,
  // the same loss after a success means it was lost, and a second success or loss in a row is
  // silent.
  for (const auto* hook :
       {&Status::onConnectionLoss, &Status::onConnectionSuccess, &Status::onConnectionSuccess,
        &Status::onConnectionLoss, &Status::onConnectionLoss, &Status::onTokenExpire}) {
    hook->Fire();
  }
  EXPECT_THAT(witness.Take(), ElementsAre("never reached", "backend back", "backend lost", "token"));

  // The manager still follows the hooks after its listener has left, so the backend counts as
  // connected. The device is unreachable since the last step, which makes the combined answer
  // false.
  connection->RemoveDelegate({&witness, &witness});
  Status::onConnectionSuccess.Fire();
  EXPECT_THAT(witness.Take(), IsEmpty());
  EXPECT_TRUE(connection->HasNimbConnection());
  EXPECT_FALSE(connection->HasNimbAndNetworkConnection());
}

}  // namespace

// A garbled reply, and a call that fails for good, end the start as a failed login does.
TEST_F(NimbManagerTest, SettingsThatFailOrAreNoMapFailAsALoginDoes) {
  // Even a proper map fails when one of its values is an object, as in {"a":{"b":1}}. The number
  // again counts the requests: one for an unusable answer, six for a 503 or silence.
  const std::pair<ScriptedServer::Answer, int> failures[] = {
      {{.body = "[]"}, 1},      {{.body = "null"}, 1},
      {Success("1"), 1},        {Success("null"), 1},
      {Success(R"(["a"])"), 1}, {Success(R"({"a":{"b":1}})"), 1},
      {{.status = 503}, 6},     {noAnswer, 6},
  };
  options.backendUrl = server.Url();
  int losses = 0;
  ServerStatusHandler::onConnectionLoss.Subscribe(lifetime, [&] { ++losses; });
  for (const auto& [answer, attempts] : failures) {
    SCOPED_TRACE(answer.body);
    losses = 0;
    // Login and details must succeed first, so that the failing answer is met by the settings
    // request.
    server.Give(Success(R"({"user_id":"7.quimbrell"})"));
    server.Give(Success(R"({"apps":[{"appuid":"7.quimbrell"}]})"));
    server.Give(answer, attempts);
    Start<>();
    RunFor(35);
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(Nimb()->IsReady());
    // A refused answer must not be stored, or a later start could read it back.
    EXPECT_FALSE(Preferences::HasKey("NimbSettings"));
    const auto requests = TakeRequests();
    // The first two requests are the successful ones; the rest must all be attempts at the
    // settings, as many as the case states.
    EXPECT_THAT(std::vector(requests.begin(), requests.begin() + 2),
                ElementsAre("POST /apps/login_or_register", "POST /apps/details"));
    EXPECT_THAT(std::vector(requests.begin() + 2, requests.end()),
                AllOf(SizeIs(attempts), Each("POST /apps/settings")));
    Restart();
  }
}
