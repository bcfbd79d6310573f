/*
 * Checks which achievements reach the games service as the player's coins and names change. The
 * fixture puts a recording service in place before a test starts the achievements manager; signals
 * and inventory events then go in, and the service's reports come out as strings. Each look at the
 * reports empties them, so an expectation covers only what happened since the last one.
 */
#include "characters/screens/PetNameEnterSignal.h"
#include "economy/inventory/InventoryManager.h"
#include "host/PlayGamesService.h"
#include "liveops/achievements/SocialPlatformAchievementsEventListener.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "social/names/NameEnterPopup.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/RecordedGamesService.h"

namespace quimbrell {

namespace {

using Ids = SocialPlatformAchievementConstants;

class AchievementsTest : public GameTest {
 protected:
  std::vector<std::string> Reported() { return std::exchange(service->reports, {}); }

  // Set while the fixture is built, so ahead of any Start in a test body; the pointer does not own
  // the service.
  RecordedGamesService* service = &host::PlayGamesService::Use<RecordedGamesService>();
};

TEST_F(AchievementsTest, CoinsOverFiveThousandAndRenamesAreReported) {
  Start<SocialPlatformAchievementsManager, InventoryManager>();
  Step(2);  // the listener starts
  const auto inventory = Get<InventoryManager>();
  // The inventory tells of each exchange after it has changed the balance.
  const auto processed = [&](int balance, ExchangeData exchange) {
    inventory->SetValue(ExchangeType::Score, static_cast<int>(ScoreType::Coin), balance);
    inventory->OnInventoryProcess.Fire(exchange);
    return Reported();
  };
  EXPECT_TRUE(processed(5000, ExchangeData::Of(ScoreType::Coin, 1000)).empty())
      << "5000 is not more than 5000";
  EXPECT_TRUE(processed(6000, ExchangeData::Of(ScoreType::Star, 3)).empty()) << "stars never count";
  EXPECT_EQ(processed(5001, ExchangeData::Of(ScoreType::Coin, 1)),
            std::vector<std::string>{Ids::REACH_5000_COIN[0]});
  // The balance decides, not the sign of the exchange: 5001 coins after losing 20 still count, and
  // the same achievement is reported a second time.
  EXPECT_EQ(processed(5001, ExchangeData::Of(ScoreType::Coin, -20)).size(), 1u)
      << "a spend that leaves enough";

  const auto signals = Get<engine::SignalBus>();
  signals->Fire(NameEnterSignal{.Name = "Ann", .IsFirstTime = true});
  EXPECT_TRUE(Reported().empty()) << "the first naming is no rename";
  signals->Fire(NameEnterSignal{.Name = "Ben", .IsFirstTime = false});
  signals->Fire(PetNameEnterSignal{.PetName = "Duck"});
  EXPECT_EQ(Reported(), (std::vector<std::string>{Ids::RENAME_PLAYER[0], Ids::RENAME_PET[0]}));

  // The same rename was reported a moment ago, so only the sign-in makes the difference.
  service->user.authenticated = false;
  signals->Fire(PetNameEnterSignal{.PetName = "Duck"});
  EXPECT_TRUE(Reported().empty()) << "nothing is sent without a sign-in";
}

// A stepped achievement takes its steps while the player is signed in, and the answer is logged either way.
TEST_F(AchievementsTest, StepsAreAddedAndTheAnswerIsLogged) {
  Start<SocialPlatformAchievementsManager>();
  const auto achievements = Get<SocialPlatformAchievementsManager>();
  LogRecorder log;
  achievements->Increment(Ids::READ_10_NEWSPAPER, 3, 10);
  // A refused increment still appears among the reports, since the service was asked; only the log
  // tells the two answers apart.
  service->succeeds = false;
  achievements->Increment(Ids::READ_10_NEWSPAPER, 2, 10);
  // Signed out, the third call leaves neither a report nor a line in the log.
  service->user.authenticated = false;
  achievements->Increment(Ids::READ_10_NEWSPAPER, 1, 10);
  EXPECT_EQ(Reported(), (std::vector<std::string>{"achievement_read_10_newspaper +3",
                                                  "achievement_read_10_newspaper +2"}));
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                "GooglePlay Achievement increment success: achievement_read_10_newspaper 3",
                                "GooglePlay Achievement increment fail: achievement_read_10_newspaper 2"}));
}

}  // namespace

}  // namespace quimbrell
