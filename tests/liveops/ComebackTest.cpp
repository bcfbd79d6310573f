/*
 * Plays whole visits on one saved profile, with time passing between them, to check when a
 * returning player is offered free lives. The time stored in one visit is what the next boot
 * measures the absence from. Claiming must pay once and survive a restart; the back key must pay
 * nothing.
 */
#include "characters/character/CharacterManager.h"
#include "data/logs/LogConstants.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/storage/Preferences.h"
#include "liveops/comeback/ComebackManager.h"
#include "liveops/comeback/ComebackPopup.h"
#include "liveops/sessions/SessionCounter.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

// From level 2, where the start checks run.
class ComebackTest : public SessionTest {
 protected:
  // Again on the same profile, to the popup that welcomes the player back.
  void BootToWelcome() {
    AppTest::Boot();
    logs.emplace();
    AwaitOpen("ComebackPopup");
  }
  static engine::InjectOptional<CharacterManager> Characters() { return {}; }  // the main scene's
};
constexpr int week = 7 * 24 * 3600;

TEST_F(ComebackTest, AWeekAwayGivesHalfAnHourOfLivesOnce) {
  Boot(Hard);
  // A first visit has no earlier time to compare with, but it must leave one for the next boot.
  EXPECT_FALSE(popups->IsOpen<ComebackPopup>());
  EXPECT_TRUE(engine::Preferences::HasKey(ComebackManager::PlayerPrefName));
  EXPECT_EQ(SessionCounter::CurrentSessionIndex(), 1);

  Quit();
  Away(week - 120);
  Boot(Hard);
  EXPECT_FALSE(popups->IsOpen<ComebackPopup>()) << "six days and some";
  EXPECT_EQ(SessionCounter::CurrentSessionIndex(), 2);

  Quit();
  Away(week);
  BootToWelcome();
  EXPECT_EQ(drive::TextOf("DurationTimeSpanUI"), "Unlimited lives: 30 minutes");
  EXPECT_TRUE(Characters()->IsHidden());
  drive::Tap("ClaimButton");
  drive::Tap("ClaimButton");  // once is enough
  AwaitGone("ComebackPopup");
  EXPECT_NEAR(Get<UnlimitedTypeManager>()->GetRemainingTime(UnlimitedType::Life), 1800, 5);
  EXPECT_EQ(Logged(LogConstants::COMEBACK).size(), 1);
  EXPECT_FALSE(Characters()->IsHidden());

  Kill();
  Boot(Hard);
  EXPECT_FALSE(popups->IsOpen<ComebackPopup>()) << "claimed";
  // The margin is wider than before because the restart uses up some of the running time.
  EXPECT_NEAR(Get<UnlimitedTypeManager>()->GetRemainingTime(UnlimitedType::Life), 1800, 30);
}

// The back key closes it unclaimed, and the café gets its characters back all the same.
TEST_F(ComebackTest, TheBackKeyGivesTheCafeBack) {
  Boot(Hard);
  Quit();
  Away(week);
  BootToWelcome();
  drive::Strike(engine::Key::Escape);
  AwaitGone("ComebackPopup");
  EXPECT_FALSE(Characters()->IsHidden());
  EXPECT_EQ(Get<UnlimitedTypeManager>()->GetRemainingTime(UnlimitedType::Life), 0);
}

TEST_F(ComebackTest, StoresTheSeenTimeAsUtcTicksFromTheYearOne) {
  Launch();
  ComebackManager::SetLastLoginTime(1'700'000'000);
  // A tick is 100 ns and bit 62 marks UTC. Here 17,000,000,000,000,000 + 621,355,968,000,000,000 =
  // 638,355,968,000,000,000, which is below bit 62, so the OR only adds the mark.
  EXPECT_EQ(engine::Preferences::GetString(ComebackManager::PlayerPrefName),
            std::to_string((1'700'000'000LL * 10'000'000 + 621'355'968'000'000'000LL) | (1LL << 62)));
  EXPECT_EQ(ComebackManager::GetLastLoginTime(), 1'700'000'000);
  // Unreadable text must give no time at all, since a zero would pass for decades away.
  engine::Preferences::SetString(ComebackManager::PlayerPrefName, "yesterday");
  EXPECT_EQ(ComebackManager::GetLastLoginTime(), std::nullopt);
}

}  // namespace

}  // namespace quimbrell
