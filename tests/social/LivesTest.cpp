/*
 * Plays a booted session to check how the count of lives reaches the lives popup, the reminders,
 * the inbox and the choice between two accounts. Most tests spend lives first, because a full
 * count leaves no countdown to show and no room for a gift. The inbox tests set back the last
 * login to earn the characters' lives, then take them and compare the lives held with the lives
 * still on offer, once across a kill.
 */
#include "backend/sdk/Timestamp.h"
#include "data/sections/PlayerSections.h"
#include "economy/lives/LifeManager.h"
#include "engine/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Profile.h"
#include "engine/ui/Widget.h"
#include "social/inbox/InboxLifeArea.h"
#include "social/inbox/InboxLifeManager.h"
#include "social/lives/LivesPopup.h"
#include "social/vendors/UserSelectionPopup.h"
#include "story/tasks/TasksPopup.h"
#include "tests/session/SessionTest.h"
#include "tests/support/PendingNotifications.h"

namespace quimbrell {

namespace {

using drive::TextOf;

// Adds the opening of the lives popup to the session's fixture; the popup is returned once it is
// open, so a test can call it directly.
class LivesTest : public SessionTest {
 protected:
  engine::Ref<LivesPopup> Open(engine::Action<> callback = nullptr) {
    const auto popup = popups->Show<LivesPopup>(std::move(callback));
    AwaitOpen("LivesPopup");
    return popup;
  }
};

TEST_F(LivesTest, ThePopupFollowsTheLives) {
  Boot();
  Open();
  EXPECT_EQ(TextOf("LivesPopup/TitleLabel"), "Full of life!");
  EXPECT_FALSE(Shows("NextIn"));

  // Spends all five lives, which makes the popup, already open, change from full to a countdown.
  Get<LifeManager>()->SpendLife(5, 0);
  RunFor(2);
  EXPECT_EQ(TextOf("LivesPopup/Life"), "0");
  // Two seconds into a wait of 30 minutes the clock reads about 29:58; matching up to the tens of
  // seconds allows for a few seconds of drift.
  EXPECT_THAT(TextOf("NextIn/Time"), testing::HasSubstr("29:5"));

  drive::Tap("RewardADBtn");
  RunFor(5);
  EXPECT_EQ(TextOf("LivesPopup/TitleLabel"), "Unlimited lives");
  // The same tolerance for three hours of unlimited lives, a few seconds after they began.
  EXPECT_THAT(TextOf("NextIn/Time"), testing::HasSubstr("2:59:5"));
}

TEST_F(LivesTest, ARefillCostsCoinsOrOpensTheBank) {
  Boot();
  int refills = 0;
  // The first round goes from 3 lives back to 5 and runs the callback. The second spends two
  // again, finds only 100 coins, opens the bank and leaves 5 - 2 = 3 lives.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Get<LifeManager>()->SpendLife(2, 0);
    Open([&] { ++refills; })->RefillLives();
    RunFor(1);
  }
  EXPECT_EQ(refills, 1);
  EXPECT_EQ(Held(ScoreType::Coin), 100);
  EXPECT_EQ(Held(ScoreType::Life), 3);
  EXPECT_TRUE(Shows("BankPopup"));
}

TEST_F(LivesTest, RemindersFollowTheLivesAndTheTipLevel) {
  constexpr int lifeFull = 1001, tipLevel = 1015;
  auto& pending = host::Notifications::Use<PendingNotifications>().delays;
  Boot();
  Get<LifeManager>()->SpendLife(3, 0);
  // Three missing lives at 1800 seconds each make 5400; the tolerance covers the time that passes
  // in between.
  EXPECT_NEAR(pending.at(lifeFull), 3 * 1800, 20);
  Get<LifeManager>()->GainLife(3, 0);
  EXPECT_FALSE(pending.contains(lifeFull));

  Get<TipManager>()->TipLevelActivated();
  // The tip level's reminder is looked for only while the game is paused, and must be withdrawn on
  // the return.
  engine::Application::SetPaused(true);
  EXPECT_EQ(pending.at(tipLevel), 7200);
  engine::Application::SetPaused(false);
  EXPECT_FALSE(pending.contains(tipLevel));
}

// The characters' lives of one gift are offered by one item, however often the list is filled, and are
// gone from the count as soon as they are taken, even when the item goes before they have flown; then the
// list says it is empty, and the tasks popup, still, takes touches again.
TEST_F(LivesTest, TheCharactersLivesAreOfferedOnceAndGoneWhenTaken) {
  Boot();
  const auto npc = Get<InboxLifeManager>();
  // Two days of 86400 seconds, plus a minute so that the absence is surely past the second day;
  // the item then counts 2 lives.
  npc->SetLastLoginTime(NimbCore::Timestamp::GetServerTimeInSeconds() - 172800 - 60);
  // Leaves 2 of 5 lives, so both gift lives fit and the count after taking them is 4.
  Get<LifeManager>()->SpendLife(3, 0);
  popups->Show<TasksPopup>(TasksPopupData("InboxTab"));
  AwaitOpen("TasksPopup");
  EXPECT_EQ(TextOf("TasksPopup/Ribbon/TitleLabel"), "Inbox");  // the open page's name, not the first tab's
  const auto area = drive::Require("LifeArea")->Get<InboxLifeArea>();
  // Fills the list again on purpose; a second item here would offer the same lives twice.
  area->UpdateState();
  RunFor(0.1);
  EXPECT_THAT(drive::FindAll("InboxItemNPCLifeReceived"), testing::SizeIs(1));
  EXPECT_EQ(TextOf("InboxItemNPCLifeReceived/CountLabel"), "2");
  EXPECT_FALSE(Shows("LifeArea/EmptyContainer"));

  drive::Tap("InboxItemNPCLifeReceived/AcceptButton");
  // Removes the item at once, before its lives can have flown, so the count cannot depend on the
  // animation's end.
  drive::Require("InboxItemNPCLifeReceived")->Destroy();
  RunFor(0.1);
  EXPECT_EQ(npc->RemainingLifeCount(), 0);
  EXPECT_EQ(Held(ScoreType::Life), 4);
  EXPECT_TRUE(Shows("LifeArea/EmptyContainer"));
  EXPECT_TRUE(drive::Require("LifeArea")->GetInParent<engine::CanvasGroup>()->interactable);
  // Another fill after the taking must not bring the item back.
  area->UpdateState();
  RunFor(0.1);
  EXPECT_FALSE(Shows("InboxItemNPCLifeReceived"));
}

// The save with the characters' lives reaches the disk before the preferences with the count that they left:
// a kill between the two writes must not offer the lives again.
TEST_F(LivesTest, TheCharactersLivesTakenJustBeforeAKillAreNotOfferedAgain) {
  Boot();
  Get<InboxLifeManager>()->SetLastLoginTime(NimbCore::Timestamp::GetServerTimeInSeconds() - 172800 - 60);
  Get<LifeManager>()->SpendLife(3, 0);
  popups->Show<TasksPopup>(TasksPopupData("InboxTab"));
  AwaitOpen("TasksPopup");
  ASSERT_EQ(TextOf("InboxItemNPCLifeReceived/CountLabel"), "2");
  // Puts the preferences on the disk while the two lives are still on offer, and keeps that file's
  // text for after the kill.
  engine::Preferences::Save();
  engine::File::AwaitWrites();
  const auto preferences = engine::Profile::Folder() / "preferences.json";
  const std::string withTheGift = engine::File::Read(preferences);

  drive::Tap("InboxItemNPCLifeReceived/AcceptButton");
  RunFor(0.1);
  engine::File::AwaitWrites();
  Kill();
  // Puts back the older preferences beside the newer save, as if the kill had come between the two
  // writes: the save has 4 lives, the preferences still offer two.
  engine::File::Write(preferences, withTheGift);
  AppTest::Boot();
  AwaitHud();
  RunFor(1.1);
  EXPECT_EQ(Held(ScoreType::Life), 4);
  EXPECT_EQ(Get<InboxLifeManager>()->RemainingLifeCount(), 0);
  EXPECT_FALSE(Get<InboxLifeManager>()->IsRewardReady());
}

TEST_F(LivesTest, TheAccountChoiceShowsNoCoinsForASaveWithoutThem) {
  Boot();
  auto common = std::make_shared<NimbCommonData>();
  common->Level = 14;
  auto inventory = std::make_shared<NimbInventoryData>();
  // A score under another key than the coins' "1": the local side must show 0 coins and not this
  // 5.
  inventory->Score["3"] = 5;
  auto rich = std::make_shared<NimbInventoryData>();
  rich->Score["1"] = 250;
  popups->Show<UserSelectionPopup>(
      {.vt = VendorType::fb,
       .dataLocal = {{NimbCommonData::keyword, common}, {NimbInventoryData::keyword, inventory}},
       .dataRemote = {{NimbInventoryData::keyword, rich}}});
  AwaitOpen("UserSelectionPopup");
  EXPECT_EQ(TextOf("LocalLevel"), "14");
  EXPECT_EQ(TextOf("LocalCoin"), "0");
  EXPECT_EQ(TextOf("RemoteLevel"), "0");
  EXPECT_EQ(TextOf("RemoteCoin"), "250");
}

}  // namespace

}  // namespace quimbrell
