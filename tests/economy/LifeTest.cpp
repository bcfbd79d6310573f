#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "tests/economy/EconomyTest.h"

namespace quimbrell {
namespace {

class LifeTest : public EconomyTest {
 protected:
  static constexpr int minute = 60;

  engine::Ref<LifeManager> Lives() { return Get<LifeManager>(); }
  bool HasTimer() { return Get<TimeManager>()->activeEntryLogExists(Lives()->node, LifeManager::TimerKey); }
  void CloseFor(int seconds) {
    Quit();
    Away(seconds);
    Boot();
  }
};

TEST_F(LifeTest, LivesCatchUpAcrossRestartsAndKeepTheRestOfThePeriod) {
  Boot();
  EXPECT_EQ(Lives()->SpendLife(6, 1), -1);
  EXPECT_EQ(Lives()->SpendLife(2, 1), 3);
  CloseFor(20 * minute);
  EXPECT_EQ(Lives()->SpendLife(1, 1), 2);  // leaves the running timer alone
  CloseFor(30 * minute);
  EXPECT_EQ(Lives()->GetLife(), 3);
  EXPECT_NEAR(Lives()->GetNextUpdateRemainingTime(), 10 * minute, 5);
  RunFor(10 * minute + 5);
  EXPECT_EQ(Lives()->GetLife(), 4);
  CloseFor(95 * minute);
  EXPECT_EQ(Lives()->GetLife(), 5);
  EXPECT_FALSE(HasTimer());
}

// A developer's time scale shortens the period, and the record of the next life is kept all the same.
TEST_F(LifeTest, UnderATimeScaleThePeriodIsShorterAndTheWaitIsKept) {
  Boot();
  engine::Preferences::SetInt("TimeScale", 4);  // 450 seconds a life
  Lives()->SpendLife(2, 1);
  RunFor(10 * minute);
  EXPECT_EQ(Lives()->GetLife(), 4);
  EXPECT_TRUE(HasTimer());
  EXPECT_NEAR(Lives()->GetNextUpdateRemainingTime(), 5 * minute, 5);

  CloseFor(4 * minute);
  EXPECT_EQ(Lives()->GetLife(), 4);
  EXPECT_NEAR(Lives()->GetNextUpdateRemainingTime(), minute, 5);
  CloseFor(2 * minute);
  EXPECT_EQ(Lives()->GetLife(), 5);
  EXPECT_FALSE(HasTimer());
}

TEST_F(LifeTest, ALateCompletionDoesNotPostponeTheNextLife) {
  Boot();
  Lives()->SpendLife(3, 1);
  Away(50 * minute);
  RunFor(1);
  EXPECT_EQ(Lives()->GetLife(), 3);
  CloseFor(0);
  EXPECT_NEAR(Lives()->GetNextUpdateRemainingTime(), 10 * minute, 5);
}

// The timer that ends a period is saved as gone as it ends. A save in that frame, before the life was counted
// a frame later, lost the life at the next start, and the next period began anew.
TEST_F(LifeTest, ASaveAsAPeriodEndsKeepsTheLifeItBrings) {
  Boot();
  Lives()->SpendLife(2, 1);
  RunFor(30 * minute - 1);
  ASSERT_TRUE(RunUntil(
      [this] { return !Get<TimeManager>()->activeEntryExists(Lives()->node, LifeManager::TimerKey); }, 5));
  Get<DataManager>()->SaveNow();
  engine::File::AwaitWrites();
  Kill();
  Boot();
  EXPECT_EQ(Lives()->GetLife(), 4);
  EXPECT_NEAR(Lives()->GetNextUpdateRemainingTime(), 30 * minute, 5);
}

TEST_F(LifeTest, GainingStopsAtFiveAndThenDropsTheTimer) {
  Boot();
  Lives()->SpendLife(3, 1);
  EXPECT_EQ(Lives()->GainLife(2, 1), 4);
  EXPECT_TRUE(HasTimer());
  EXPECT_EQ(Lives()->GainLife(3, 1), 5);
  EXPECT_FALSE(HasTimer());
}

TEST_F(LifeTest, UnlimitedPeriodsAddUpOutlastARestartAndFillTheLivesWhenTheyEnd) {
  Boot();
  Lives()->SpendLife(5, 1);
  EXPECT_FALSE(Lives()->HasLife());
  Get<ExchangeManager>()->SubmitExchange(ExchangeData::Of(UnlimitedType::Life, 600), 7);
  CloseFor(200);

  LogRecorder logs;
  Get<UnlimitedTypeManager>()->Activate(UnlimitedType::Life, 100, 7);
  EXPECT_THAT(logs.diffs, testing::ElementsAre(testing::FieldsAre(
                              7, 8, 100, testing::AllOf(testing::Ge(495), testing::Le(500)))));
  EXPECT_EQ(Lives()->SpendLife(1, 1), 0);
  EXPECT_TRUE(Lives()->HasLife());

  CloseFor(510);
  EXPECT_FALSE(Get<UnlimitedTypeManager>()->IsActive(UnlimitedType::Life));
  EXPECT_EQ(Lives()->GetLife(), 5);

  Lives()->SpendLife(2, 1);
  Get<UnlimitedTypeManager>()->Activate(UnlimitedType::Rainbow, 3, 7);
  RunFor(5);
  EXPECT_EQ(Lives()->GetLife(), 5);
}

// As a journal or save that says more than the game ever gives could ask.
TEST_F(LifeTest, APeriodLengthenedPastWhatItsClockCountsStaysAsLongAsItCan) {
  Boot();
  constexpr int most = std::numeric_limits<int>::max();
  Get<UnlimitedTypeManager>()->Activate(UnlimitedType::Rainbow, most - 100, 7);
  Get<UnlimitedTypeManager>()->Activate(UnlimitedType::Rainbow, most - 100, 7);
  for (const bool restarted : {false, true}) {
    restarted ? CloseFor(600) : RunFor(5);
    EXPECT_TRUE(Get<UnlimitedTypeManager>()->IsActive(UnlimitedType::Rainbow));
    EXPECT_GT(Get<UnlimitedTypeManager>()->GetRemainingTime(UnlimitedType::Rainbow), most / 4);
  }
}

}  // namespace
}  // namespace quimbrell
