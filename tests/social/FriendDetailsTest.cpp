#include "social/friends/FriendManager.h"

#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "tests/backend/sdk/SdkTest.h"
#include "tests/support/LogRecorder.h"

using namespace quimbrell;
using namespace testing;

namespace {

using FriendDetailsTest = SdkTest;

TEST_F(FriendDetailsTest, AFriendsUnreadableCommonLeavesTheOthersReadAndTheRefreshCompletes) {
  StartAndTakeOver<FriendManager>();
  RunFor(3);  // the refresh of the start, answered by default
  const auto friends = Get<FriendManager>();
  for (const char* id : {"8.app", "9.app"})
    friends->AddFriend(id, std::make_shared<NimbCommonData>(), nullptr, FriendState::ActiveFriend, false);
  friends->GetFriend("8.app")->CommonData->Level = 3;
  server.Give(Success(R"({"responses":[{"status":"error","code":404},{"status":"success",
      "data":{"list":[{"uvid":"8","appuid":"8.app"},{"uvid":"9","appuid":"9.app"}]}}]})"));
  server.Give(Success(R"({"responses":[{"status":"success","data":{"l":"high"}},
                                       {"status":"success","data":{"l":12}}]})"));
  LogRecorder log;
  bool completed = false;
  friends->UpdateFriendDetails([&] { completed = true; });
  RunFor(1);
  EXPECT_TRUE(completed);
  ASSERT_NE(friends->GetFriend("9.app"), nullptr);
  ASSERT_NE(friends->GetFriend("9.app")->CommonData, nullptr);
  EXPECT_EQ(friends->GetFriend("9.app")->CommonData->Level, 12);
  EXPECT_EQ(friends->GetFriend("8.app")->CommonData->Level, 3) << "kept as it was";
  EXPECT_THAT(log.Messages(DevLogLevel::ERROR),
              ElementsAre(HasSubstr("The common data of 8.app is unreadable")));
}

// Another device that switches to this player is offered the level and name that the backend holds, so each
// save that changes them sends them: a win once, as it is committed, and not again as the level shows it,
// without the empty members; a save that left them as they were sends nothing; one that could not be sent
// goes with the next save.
TEST_F(FriendDetailsTest, TheCommonSectionGoesOutOnceForEachSaveThatChangedIt) {
  StartAndTakeOver<DataManager, FriendManager>();
  RunFor(3);
  const auto data = Get<DataManager>();
  const auto common = data->GetData<NimbCommonData>();
  const int won = common->Level + 1;
  std::size_t before = 0;
  const auto publishes = [&](const std::function<void()>& change) {
    change();
    data->SetData(common);
    data->SaveNow();
    RunFor(1);
    std::vector<engine::Json> bodies;
    const auto requests = server.Requests();
    for (std::size_t i = before; i < requests.size(); ++i) {
      if (requests[i].method == "PUT" && requests[i].target.ends_with("/users/7.app/data/Common"))
        bodies.push_back(engine::ParseJson(requests[i].body));
    }
    before = requests.size();
    return bodies;
  };

  const auto committed = publishes([&] { common->CommittedLevel = won; });
  ASSERT_EQ(committed.size(), 1u);
  EXPECT_EQ(committed[0]["l"], won);
  EXPECT_FALSE(committed[0].contains("cl"));
  for (const auto& [key, value] : committed[0].items())
    EXPECT_FALSE(value.is_null()) << key << " is sent empty";
  EXPECT_THAT(publishes([&] {
                common->Level = won;
                common->CommittedLevel = 0;
              }),
              IsEmpty())
      << "the level that shows the win";
  EXPECT_THAT(publishes([&] { common->TipLevel = common->TipLevel; }), IsEmpty()) << "nothing changed";

  server.Give({.status = 400, .body = R"({"status":"error","message":"not now"})"});
  const auto refused = publishes([&] { common->Name = "Ann"; });
  ASSERT_EQ(refused.size(), 1u);
  const auto again = publishes([] {});
  ASSERT_EQ(again.size(), 1u) << "with the next save";
  EXPECT_EQ(again[0]["na"], "Ann");
  EXPECT_EQ(again[0]["l"], won);
  EXPECT_THAT(publishes([] {}), IsEmpty());
}

}  // namespace
