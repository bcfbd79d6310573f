/*
 * Checks how finished levels are remembered and judged, what a level's log extras hold, and when
 * tip levels are offered. The tests that need just the managers call Start and feed results in by
 * hand, while the metrics tests boot the game and open a real board. Quit followed by Start stands
 * for a new run, so what is read after that pair comes from what was saved.
 */
#include "backend/sdk/Timestamp.h"
#include "data/logs/LogConstants.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "session/progress/MetricsManager.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

using enum Match3ResultType;
using testing::ElementsAre;

using ResultTrackerTest = SessionTest;
using MetricsTest = SessionTest;
using TipLevelTest = SessionTest;

// Builds a history, oldest result first, in which each result has the same number of moves left.
Match3ResultTracker::Results ResultsOf(std::vector<Match3ResultType> types, int movesLeft) {
  Match3ResultTracker::Results results;
  for (const Match3ResultType type : types) results.push_back({type, movesLeft});
  return results;
}

// Win and Quit are spelled out in full here because, inside a test, the short names find the
// fixture's methods before the enum's values.
TEST_F(ResultTrackerTest, JudgesTheLatestResults) {
  using Performance = Match3PerformanceType;
  Start<Match3ResultTracker, TipManager>();
  const auto tracker = Get<Match3ResultTracker>();
  // The end of the list decides: a win before two losses gives Lose, and it takes a third failure,
  // which may be a quit, to make LosesInRow. Two losses followed by a quit still give Quit. A win
  // with 5 moves left is plain, one with 6 is easy.
  const std::tuple<std::vector<Match3ResultType>, int, Performance> cases[] = {
      {{}, 0, Performance::None},
      {{Lose, Match3ResultType::Win}, 0, Performance::LastMoveWin},
      {{Match3ResultType::Win}, 5, Performance::Win},
      {{Match3ResultType::Win}, 6, Performance::EasyWin},
      {{Lose, Match3ResultType::Win, Lose, Lose}, 0, Performance::Lose},
      {{Match3ResultType::Win, Lose, Match3ResultType::Quit, Lose}, 0, Performance::LosesInRow},
      {{Lose, Lose, Match3ResultType::Quit}, 0, Performance::Quit},
  };
  for (const auto& [types, movesLeft, expected] : cases)
    EXPECT_EQ(tracker->GetPerformance(ResultsOf(types, movesLeft)), expected);

  for (const Match3ResultType type : {Lose, Match3ResultType::Win, Match3ResultType::Win})
    tracker->OnMatch3End(type, 0, 20);
  EXPECT_EQ(tracker->GetHardnessFactor(), 5 + 4);
  // The flag outranks the history: the latest result is a win with no move left, yet the
  // conclusion is TipLevel.
  Get<TipManager>()->IsCurrentLevelTip = true;
  EXPECT_EQ(tracker->GetPerformanceConclusion(true), Performance::TipLevel);
}

TEST_F(ResultTrackerTest, KeepsTenResultsAcrossRunsAndForgetsTheTriesOfAReplay) {
  Start<Match3ResultTracker>();
  // Eleven losses, with 0 to 10 moves left. The first drops out, so the oldest one kept has 1 move
  // left, while the newest still has sessionIndex 10.
  for (int left = 0; left <= 10; ++left) Get<Match3ResultTracker>()->OnMatch3End(Lose, left, 20);
  Get<Match3ResultTracker>()->IncreaseTryCount();
  EXPECT_EQ(Get<Match3ResultTracker>()->GetSessionResults().size(), 10);

  Quit();
  Start<Match3ResultTracker>();
  const auto tracker = Get<Match3ResultTracker>();
  ASSERT_EQ(tracker->GetAllResults().size(), 10);
  EXPECT_EQ(tracker->GetAllResults().front().remainingMove, 1);
  EXPECT_EQ(tracker->GetAllResults().back().sessionIndex, 10);
  // The session's own list starts empty in a new run, though the full history and the try count
  // carry over.
  EXPECT_TRUE(tracker->GetSessionResults().empty());
  EXPECT_EQ(tracker->GetTryCount(), 1);

  tracker->RegisterRandomMode();
  Quit();
  Start<Match3ResultTracker>();
  EXPECT_EQ(Get<Match3ResultTracker>()->GetTryCount(), 0);
}

// Level 30 is the first that can turn easy. From there three tries are enough, or 259200 seconds
// (3 × 86400) without a win; just below both limits it stays off.
TEST_F(ResultTrackerTest, EasyModeComesAfterManyTriesOrLongWithoutAWin) {
  Start<Match3ResultTracker>();
  const auto tracker = Get<Match3ResultTracker>();
  const auto isEasy = [&](int level, int tries, int secondsSinceWin) {
    Get<MockScoreManager>()->SetLevelCheat(level);
    // The tracker is shared by the four cases, so without the reset the 50 tries of the first
    // would make the second one easy.
    tracker->ResetTryCount();
    while (tries-- > 0) tracker->IncreaseTryCount();
    // SetEasyMode takes a moment, not a duration, hence the subtraction from the server's time.
    tracker->SetEasyMode(static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds()) - secondsSinceWin);
    return tracker->IsEasyModeAvailable();
  };
  EXPECT_FALSE(isEasy(29, 50, 259200));
  EXPECT_FALSE(isEasy(30, 2, 259199));
  EXPECT_TRUE(isEasy(30, 3, 0));
  EXPECT_TRUE(isEasy(30, 0, 259200));
}

TEST_F(MetricsTest, TheExtrasDescribeTheLevelSoFar) {
  using Match3::DropType;
  Boot();
  PlayLevel();
  MetricsManager& metrics = *MetricsManager::Instance;
  // Before the first move the ratio is left out of the extras; after two moves it reads 0.50.
  EXPECT_FALSE(metrics.GenerateLogExtras().contains("powerupRatio"));
  metrics.SendLevelLogs();
  EXPECT_TRUE(Logged(LogConstants::M3_EXTRA_MOVE_BUY).empty());

  Move();
  Move();
  metrics.RecordCreatedPowerUp();
  metrics.RecordPowerUpUse(DropType::Bomb);
  metrics.RecordBoosterUse(BoosterType::Hammer);
  // The pairing with a colour is a plain use and the one with a firework a combo, so one of two
  // gives a rainbowComboRatio of 0.5.
  for (const DropType partner : {DropType::Color1, DropType::FireworkVertical})
    metrics.RecordRainbowUse(partner);
  Match3::TargetManager::Instance->currentTargets[0]->current = 20;
  EXPECT_EQ(metrics.GenerateLogExtras(), engine::Json::parse(R"({
      "anyBoostersUsed": true,
      "boosterStats": {"Hammer": 1, "RainbowHammer": 0, "Rainbow": 0, "BombAndFirework": 0, "DoublePlanes": 0},
      "extraMovesUsed": false, "extraMovesTotal": 0, "movesLeft": 3, "movesMade": 2, "movesBegin": 5,
      "powerupUsed": 1, "powerupCombo": 0, "rainbowComboTotal": 1, "rainbowComboBomb": 0, "rainbowComboPlane": 0,
      "rainbowComboRainbow": 0, "rainbowComboFirework": 1, "rainbowComboRatio": 0.5, "randomLevel": false,
      "powerupRatio": "0.50", "shuffle": 0, "target1": "0.25", "target2": "0.00", "tryNumber": 1,
      "easyMode": false, "hardMode": false, "streakNumber": 0})"));
}

TEST_F(MetricsTest, AGoalsRatioIsAlwaysANumber) {
  using Match3::TargetType;
  Boot();
  PlayLevel();
  MetricsManager& metrics = *MetricsManager::Instance;
  Match3::TargetManager::Instance->CreateTargetModel(TargetType::Candle, 4);  // the board has none
  // The candle goal is added after the level has begun, so the metrics are set up again before
  // they are asked about it.
  metrics.Init();
  EXPECT_EQ(metrics.GetTargetCompleteRatio({TargetType::Candle, 4, 1}), 0.25f);
  // An amount of zero has to give 0, since 0 / 0 in floating point is not a number.
  EXPECT_EQ(metrics.GetTargetCompleteRatio({TargetType::Color3, 0, 0}), 0);
  EXPECT_EQ(metrics.GetTargetCompleteRatio({TargetType::Box, 2, 1}), 0) << "boxes are measured on the board";
}

TEST_F(TipLevelTest, NumbersWrapRoundAndNeverReachZero) {
  Start<TipManager>();
  const auto tips = Get<TipManager>();
  // A saved 2 is kept, while -3, 3 and 4 are all played as 1.
  for (const auto& [saved, played] : {std::pair{-3, 1}, {2, 2}, {3, 1}, {4, 1}}) {
    Get<DataManager>()->GetData<NimbCommonData>()->TipLevel = saved;
    EXPECT_EQ(tips->GetTipLevel(), played) << saved;
  }
}

TEST_F(TipLevelTest, AnOfferLastsADayAcrossRuns) {
  using enum TipManager::TipState;
  const auto check = [this] {
    Get<TipManager>()->CheckState();
    return Get<TipManager>()->GetState();
  };
  Start<TipManager>();
  EXPECT_EQ(check(), NotAvailable);
  Get<MockScoreManager>()->SetLevelCheat(6);
  EXPECT_EQ(check(), WaitingPlay);
  Get<Match3ResultTracker>()->OnMatch3End(Lose, 0, 5);
  EXPECT_EQ(check(), Tutorial);
  Get<TipManager>()->TipLevelActivated();

  Quit();
  // 86000 of a day's 86400 seconds pass between the runs, which leaves 400; the tolerance of 10
  // covers the time that the runs themselves take.
  Away(86000);
  Start<TipManager>();
  EXPECT_EQ(Get<TipManager>()->GetState(), Active);
  EXPECT_NEAR(Get<TipManager>()->GetRemainingTime(), 400, 10);

  std::vector<bool> signals;
  Get<engine::SignalBus>()->Subscribe<TipLevelActivationSignal>(
      lifetime, [&](const TipLevelActivationSignal& signal) { signals.push_back(signal.Activated); });
  // This loss falls while the offer is still active. 410 seconds then outlast the remaining 400,
  // and the offer ends by itself with a single signal, before CheckState is called again.
  Get<Match3ResultTracker>()->OnMatch3End(Lose, 0, 5);
  RunFor(410);
  EXPECT_THAT(signals, ElementsAre(false));
  EXPECT_NE(Get<TipManager>()->GetState(), Active);
  EXPECT_EQ(check(), WaitingActivation);

  Get<TipManager>()->TipLevelActivated();
  Get<TipManager>()->TipLevelStarted();
  EXPECT_EQ(check(), Cooldown);
}

}  // namespace

}  // namespace quimbrell
