#include "social/friends/FriendManager.h"

#include "data/sections/PlayerSections.h"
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

}  // namespace
