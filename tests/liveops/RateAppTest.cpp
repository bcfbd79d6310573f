#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/NimbManager.h"
#include "data/store/JsonSupport.h"
#include "liveops/rate/RateAppHandler.h"
#include "liveops/rate/RateAppManager.h"
#include "server/Server.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

class RateAppTest : public SessionTest {
 protected:
  engine::Ref<RateAppManager> Rate() { return Get<RateAppManager>(); }

  void WinLevels(int count) {
    for (int i = 0; i < count; ++i) Rate()->TraceTriggerAction(RateAppHandler::TriggerLevelUp, true);
    RunFor(1);
  }

  void Answer(const char* button) {
    drive::Tap(std::string("RateAppPopup/") + button);
    RunFor(1);
  }
};

// Asked after nine wins; a no waits for nine more; the next question takes forty; a yes to both ends it.
TEST_F(RateAppTest, AsksAfterNineWinsThenAfterACooldownAndStopsOnceRated) {
  Boot();
  ASSERT_TRUE(RunUntil([this] { return Rate()->IsReady(); }));
  EXPECT_EQ(Rate()->DataPath(), "XML/RateApp_" + Get<NimbCore::NimbManager>()->GetNimbAppUID() + ".json");
  WinLevels(8);
  EXPECT_FALSE(Shows("RateAppPopup"));
  WinLevels(1);
  AwaitOpen("RateAppPopup");
  EXPECT_EQ(drive::TextOf("RateAppPopup/SpeechLabel"), "Are you enjoying your time at the café?");
  drive::Strike(engine::Key::Escape);  // the back key answers as "later" does, once
  drive::Strike(engine::Key::Escape);
  RunFor(1);
  EXPECT_FALSE(Shows("RateAppPopup"));
  EXPECT_TRUE(Rate()->Data().isInCooldown);
  EXPECT_EQ(Rate()->CooldownIndex(), 1);

  // The cooldown ends early after nine more wins; then forty are needed, kept across a restart.
  WinLevels(9);
  EXPECT_FALSE(Shows("RateAppPopup"));
  EXPECT_FALSE(Rate()->Data().isInCooldown);
  EXPECT_EQ(Rate()->Data().triggerPointReq, 40);
  Kill();
  AppTest::Boot();
  AwaitHud();
  EXPECT_EQ(Rate()->CooldownIndex(), 1);
  EXPECT_EQ(Rate()->Data().triggerPointReq, 40);
  WinLevels(39);
  EXPECT_FALSE(Shows("RateAppPopup"));
  WinLevels(1);
  AwaitOpen("RateAppPopup");
  Answer("YesButton");
  AwaitOpen("RateAppPopup");
  EXPECT_EQ(drive::TextOf("RateAppPopup/YesButton"), "去评分")
      << "Rate now, in the Chinese that a start sets";
  Answer("YesButton");
  EXPECT_TRUE(Rate()->IsRateAccepted());
  WinLevels(50);
  EXPECT_FALSE(Shows("RateAppPopup"));
  EXPECT_FALSE(Rate()->RequestTrigger(false));
}

// A question forced by the rate task and declined only starts the task's count again.
TEST_F(RateAppTest, ADeclinedForcedQuestionStartsNoCooldown) {
  Boot();
  ASSERT_TRUE(RunUntil([this] { return Rate()->IsReady(); }));
  WinLevels(3);
  ASSERT_TRUE(Rate()->RequestTrigger(true));
  AwaitOpen("RateAppPopup");
  Answer("NoButton");
  EXPECT_FALSE(Rate()->Data().isInCooldown);
  EXPECT_EQ(Rate()->CooldownIndex(), 0);
  EXPECT_EQ(Rate()->Data().tasktriggerPointTotal, 0);
}

// Back from a won level the win is traced, once; the tester invitation, which reads the backend's record of
// this app's player, finds none and invites nobody, and the checks go on to free the HUD.
TEST_F(RateAppTest, AWinIsTracedAndAMissingRecordKeepsNoCheckFromTheEnd) {
  Boot();
  ASSERT_TRUE(RunUntil([this] { return Rate()->IsReady(); }));
  Get<NimbCore::NimbManager>()->SetUserDetail({});
  PlayLevel();
  Win();
  ASSERT_TRUE(RunUntil(
      [] {
        if (drive::CanTap("LevelSuccessPopup")) drive::Tap("LevelSuccessPopup");
        return !Shows("LevelSuccessPopup") && drive::CanTap("Hud/PlayButton");
      },
      60));
  EXPECT_EQ(Rate()->Data().triggerPointTotal, 1);
  EXPECT_FALSE(Shows("BecomeTesterPopup"));

  // A level left before its first move records nothing: the win before it is not counted again.
  PlayLevel();
  drive::Strike(engine::Key::Escape);
  ASSERT_TRUE(RunUntil([] { return drive::CanTap("Hud/PlayButton"); }, 60));
  EXPECT_EQ(Rate()->Data().triggerPointTotal, 1);
}

}  // namespace

}  // namespace quimbrell
