/*
 * Exercises how player data reaches the backend and comes back: section patches, the syncer that
 * sends them, the cloud storage that loads whole sections, and a counter whose value lasts for one
 * period. The fixtures queue answers on a scripted server, advance the test's time, and then
 * compare callbacks, logs and the requests made. An answer has to be queued before the time that
 * delivers it is run. CreatePatches is tested by itself first, since DataSyncer's PATCH bodies
 * have the same op, path and value.
 */
#include "backend/sdk/NimbUtils.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/data/CloudDataStorage.h"
#include "backend/sdk/data/SectionPatches.h"
#include "backend/sdk/data/TmpCounterHelper.h"
#include "data/sections/LiveSections.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/storage/Preferences.h"
#include "tests/backend/sdk/SdkTest.h"
#include "tests/support/LogRecorder.h"

using namespace NimbCore;
using namespace quimbrell;
using namespace testing;

namespace {

TEST(SectionPatches, SendOnlyWhatDiffers) {
  struct Case {
    // The patches are written as "op path value; " in the order in which they are expected, so a
    // change of order fails too.
    const char *keyword, *before, *after, *patches;
  };
  // In the first case a is gone and is removed, b changed from 2 to 3, c is new but still sent as
  // a replace, and d, equal on both sides, is left out. A key with a slash would read as two steps
  // of a path, so "a/b" makes the whole of /bs one replacement. The list in Newspapers is sent
  // even when it is equal, unless it is empty on both sides.
  const Case cases[] = {
      {"Inventory", R"({"bs":{"a":1,"b":2,"d":5}})", R"({"bs":{"c":4,"b":3,"d":5}})",
       "remove /bs/a 66; replace /bs/b 3; replace /bs/c 4; "},
      {"Inventory", "{}", R"({"bs":{"a":1}})", R"(replace /bs {"a":1}; )"},
      {"Inventory", R"({"bs":{"a":1}})", "{}", "remove /bs 66; "},
      {"Inventory", R"({"bs":{"a/b":1}})", R"({"bs":{"a":1}})", R"(replace /bs {"a":1}; )"},
      {"Common", R"({"l":2,"tl":1,"na":"Ann"})", R"({"l":0,"tl":1,"pna":"Pip"})",
       R"(replace /l 0; remove /na 66; replace /pna "Pip"; )"},
      {"Newspapers", R"({"nsp":["x"]})", R"({"nsp":["x"]})", R"(replace /nsp ["x"]; )"},
      {"Newspapers", R"({"nsp":["x"]})", "{}", "remove /nsp 66; "},
      {"Newspapers", "{}", "{}", ""},
      // Fields that the section leaves out of its JSON while they are empty.
      {"Common", R"({"l":2,"cl":5})", R"({"l":2})", "replace /cl 0; "},
      {"AppInfo", R"({"hms":["m1"]})", "{}", "remove /hms 66; "},
  };
  for (const Case& c : cases) {
    // Both sides pass through the typed section, so the patches come from what the section holds
    // and not from the raw JSON text.
    const auto before = NimbDataConstants::Create(c.keyword), after = NimbDataConstants::Create(c.keyword);
    engine::ReadTree(*before, engine::ParseJson(c.before));
    engine::ReadTree(*after, engine::ParseJson(c.after));
    std::string patches;
    for (const auto& patch : CreatePatches(*before, *after)) {
      patches += fmt::format("{} {} {}; ", *patch.op, *patch.path, engine::PrintJson(patch.value));
    }
    EXPECT_EQ(patches, c.patches) << c.before << " to " << c.after;
  }
}

class DataSyncerTest : public SdkTest {
 protected:
  DataSyncerTest() { syncer.LoadData(JsonObject::array()); }

  // Notes the coins when the callback runs, whatever its flag says, so a persist that is dropped
  // or refused leaves no entry.
  void PersistCoins(int coins) {
    NimbInventoryData inventory;
    inventory.Score["1"] = coins;
    syncer.PersistData(inventory, [this, coins](bool) { persisted.push_back(coins); });
  }

  DataSyncer syncer{"Inventory", Client()};
  std::vector<int> persisted;
};

TEST_F(DataSyncerTest, OnePersistWaitsForTheRequestInFlightAndOthersAreDropped) {
  // The first persist goes out, the second waits for it, and the third finds that place taken: its
  // callback does not run and its value is not sent.
  for (const int coins : {1, 2, 3}) PersistCoins(coins);
  RunFor(1);
  EXPECT_THAT(persisted, ElementsAre(1, 2));
  EXPECT_THAT(TakeRequests(), AllOf(SizeIs(2), Each("PATCH /apps/app/users/7.app/data/Inventory")));
  EXPECT_EQ(LastBody(), R"([{"path":"/sc/1","op":"replace","value":2}])");

  // Two coins are what the last PATCH wrote, so no difference is left. The callback runs inside
  // PersistData, before any time passes.
  PersistCoins(2);
  EXPECT_THAT(persisted, ElementsAre(1, 2, 2)) << "nothing to send, so at once";
}

TEST_F(DataSyncerTest, ARefusalChangesNothingAndStatus500WritesTheWholeSection) {
  // After the refusal the same value is persisted again and is sent again, which shows that the
  // refused value was not taken as the stored one.
  server.Give({.status = 409});
  PersistCoins(1);
  Step(2);
  EXPECT_THAT(TakeLog(engine::LogType::Error), Contains(HasSubstr("Persist Error: Inventory --> ")));
  EXPECT_THAT(persisted, IsEmpty());

  // Six answers of 500 use up the PATCH and its five resends, after which the whole section goes
  // out as a PUT. With the refused PATCH from before, that makes 1 + 6 + 1 = 8 requests.
  server.Give({.status = 500}, 6);
  PersistCoins(1);
  RunFor(35);
  EXPECT_THAT(persisted, ElementsAre(1));
  EXPECT_THAT(TakeRequests(),
              AllOf(SizeIs(8), Contains("PUT /apps/app/users/7.app/data/Inventory").Times(1)));
  EXPECT_EQ(LastBody(), R"({"sc":{"1":1}})");
}

using CloudDataStorageTest = SdkTest;

TEST_F(CloudDataStorageTest, LoadsWhatItCanAndUploadsNothing) {
  StartAndTakeOver<DataManager>();
  const auto cloud = Get<IDataStorage>("Cloud");
  LogRecorder log;
  // Drops what the start itself logged, so that the messages below come from the two loads.
  log.dev.clear();
  std::vector<DataStorageLoadResult> results;
  const auto load = [&](const ScriptedServer::Answer& answer) {
    server.Give(answer);
    cloud->LoadData([&](DataStorageLoadResult result) { results.push_back(result); });
    RunFor(1);
  };

  load({.status = 403});
  // One unreadable part does not fail the load: "many" is no number, so sc stays empty, while l in
  // Common still arrives as 7.
  load(Success(R"({"Common":{"l":7,"duh":[],"vs":"1.25.3"},"Skin":[],"Inventory":{"sc":{"1":"many"}}})"));
  EXPECT_THAT(results, ElementsAre(DataStorageLoadResult::Failed, DataStorageLoadResult::Success));
  EXPECT_THAT(log.Messages(DevLogLevel::ERROR),
              ElementsAre("Could not load user's cloud data", "Could not load user tarsk data "));
  EXPECT_EQ(engine::ToTree(*cloud->GetData("Common"))["l"], 7);
  EXPECT_THAT(engine::ToTree(*cloud->GetData("Inventory"))["sc"], IsEmpty());

  EXPECT_FALSE(cloud->SetData("Room", nullptr));
  EXPECT_TRUE(cloud->SetData("Inventory", std::make_shared<NimbInventoryData>()));
  // The sync adds no request to the two loads, although a section has just been set.
  cloud->SyncData({});
  RunFor(1);
  EXPECT_THAT(TakeRequests(), ElementsAre("POST /apps/user_data", "POST /apps/user_data"));
}

using TmpCounterHelperTest = SdkTest;

TEST_F(TmpCounterHelperTest, AValueLastsUntilItsPeriodEnds) {
  using Counts = std::map<std::string, int>;
  // Leaves 31 seconds of the 86400-second period, which RefreshRemaining confirms below.
  Away(12 * 3600 - 31);
  Start<NimbManager, quimbrell::SocialInteractionManager>();
  const auto counter = engine::ProjectContext::Get()->Create<TmpCounterHelper>();
  int resets = 0;
  // Not "gifts", which the game keeps for itself.
  counter->Initialize(lifetime, 86400, "trial", [&] { ++resets; });
  // Gives nullopt when no value is handed over within the steps. The error callback does nothing,
  // so a failure looks the same as an absent value.
  const auto load = [&] {
    std::optional<Counts> loaded;
    counter->Load<Counts>([&](const Counts& counts) { loaded = counts; }, [](const ApiException&) {});
    Step(2);
    return loaded;
  };

  EXPECT_EQ(counter->RefreshRemaining(), 31);
  counter->SetData(Counts{{"friend", 1}});
  Step(2);
  EXPECT_EQ(load(), (Counts{{"friend", 1}}));

  // From here the client talks to the scripted server, whose 404 answers leave the local copy as
  // the source.
  Get<NimbManager>()->Client().client->SetBasePath(server.Url());
  server.Give({.status = 404}, 2);
  EXPECT_EQ(load(), (Counts{{"friend", 1}})) << "from the preferences";
  // After 29 seconds the period of 31 is still open; 4 more make 33, so the reset must have run by
  // then.
  RunFor(29);
  EXPECT_EQ(resets, 0);
  RunFor(4);
  EXPECT_GT(resets, 0);
  EXPECT_EQ(load(), std::nullopt);
}

// A value that the slot did not take, as through an outage that outlasts the resends, is newer than the
// slot's: a load gives it, and stores it again, rather than the value that it replaced, which for the gifts
// between friends would let a life already sent go a second time.
TEST_F(TmpCounterHelperTest, AValueThatTheSlotDidNotTakeWinsOverTheSlotsOlderOne) {
  using Counts = std::map<std::string, int>;
  Start<NimbManager, quimbrell::SocialInteractionManager>();
  const auto counter = engine::ProjectContext::Get()->Create<TmpCounterHelper>();
  counter->Initialize(lifetime, 86400, "trial", [] {});
  const auto load = [&] {
    std::optional<Counts> loaded;
    counter->Load<Counts>([&](const Counts& counts) { loaded = counts; }, [](const ApiException&) {});
    Step(2);
    return loaded;
  };
  counter->SetData(Counts{{"friend", 1}});
  Step(2);

  const auto api = Get<NimbManager>()->Client().client;
  const std::string backend = api->basePath();
  api->SetBasePath(server.Url());
  // The second value meets these 404 answers, so the slot still holds the first one when the real
  // address is put back.
  server.Give({.status = 404}, 3);
  counter->SetData(Counts{{"friend", 1}, {"other", 1}});
  Step(2);
  api->SetBasePath(backend);
  EXPECT_EQ(load(), (Counts{{"friend", 1}, {"other", 1}}));

  // Without the local copy the value can come from the slot alone, which proves that the load
  // above stored it there again.
  engine::Preferences::DeleteKey("TmpCounterHelper_trial");
  EXPECT_EQ(load(), (Counts{{"friend", 1}, {"other", 1}})) << "from the slot, which has it now";
}

}  // namespace
