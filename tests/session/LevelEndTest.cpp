/*
 * Plays levels to their end through the game's own popups and checks what the player is paid,
 * charged, shown and logged. A test boots the game, plays to a win, to the last move or to a quit,
 * then taps buttons or presses back and lets game time run until the HUD, the board or a popup is
 * there. The fixture adds a delivery week whose first tier is won at once, tip levels, and button
 * presses that need no free view of the button. Timing matters throughout, because the same tap
 * can be ignored, claim the reward, open a gift or leave, depending on when it comes.
 */
#include "app/TutorialManager.h"
#include "backend/sdk/payment/AdsManager.h"
#include "data/logs/LogConstants.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "liveops/events/OrangeEvent.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/rules/state/StateManager.h"
#include "session/difficulty/LevelDifficultyUtils.h"
#include "session/success/LevelSuccessPopup.h"
#include "session/tips/TipLevelPopup.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

using drive::TextOf;
using testing::ElementsAre;
using testing::IsEmpty;

class LevelEndTest : public SessionTest {
 protected:
  // As a second finger could, whatever covers the button.
  static void Press(std::string_view button) {
    // Fires the click event directly and runs no game time, so several calls in a row all land
    // before the popup can react by closing.
    drive::Require(button)->Get<engine::Button>()->onClick.Fire();
  }
  // The tests use this as another way to claim on the success popup, to ask to leave on the board,
  // and to close the retry popup.
  static void Back() { drive::Strike(engine::Key::Escape); }
  // Both conditions are needed: an animator that is switched off does not pulse, whatever state it
  // is in. The tier is the lower-case start of the node's name, such as "bronze". The badge itself
  // must exist.
  static bool BadgePulses(std::string_view tier) {
    const auto badge =
        drive::Require(fmt::format("LevelSuccessPopup/deliveryEventArea/{}RewardTransform/Badge", tier))
            ->Get<engine::Animator>();
    return badge->IsEnabled() && badge->IsIn("Ready");
  }

  // A delivery week that is always on, whose first win reaches the bronze tier and its pack.
  void RunDelivery(const std::string& bronzePack) {
    WeeklyEventInfo& delivery = RunAllWeek(WeeklyEventType::DeliveryEvent);
    // The threshold equals the reward, so one win with its 5 parcels reaches bronze, while silver
    // and gold stay far off.
    delivery.bronzeRewardAt = delivery.firstTryReward = delivery.normalReward = 5;
    delivery.bronzeRewardPackName = bronzePack;
  }

  // Goes as far as the tap on play; the caller waits for the board or the goals panel. The number
  // is set before the popup is shown, so that the popup offers that level.
  void PlayTipLevel(int number) {
    Get<TipManager>()->SetTipLevel(number);
    Get<TipManager>()->TipLevelActivated();
    popups->Show<TipLevelPopup>();
    AwaitOpen("TipLevelPopup");
    drive::Tap("TipLevelPopup/PlayButton");
  }
};

TEST_F(LevelEndTest, AnEarlyTapWaitsForTheOpeningAndPaysOnce) {
  Boot(Hard);
  PlayLevel();
  Win();
  // Too short for the popup to have opened, so neither the tap nor the back key may claim yet.
  Step(2);
  drive::Tap("LevelSuccessPopup");
  Back();
  EXPECT_EQ(Held(ScoreType::Star), 0);
  EXPECT_EQ(TextOf("GoodJobText"), "Brilliant!");
  // The amount is read from the popup because it is not fixed; the checks below add it to the 1000
  // coins that the player starts with.
  const int earned = std::stoi(TextOf("GoldText"));
  EXPECT_GT(earned, 0);

  // By now the popup has opened, and the same tap claims.
  RunFor(2.4);
  drive::Tap("LevelSuccessPopup");
  EXPECT_EQ(TextOf("LevelSuccessPopup/CoinScoreBar/Amount"), std::to_string(1000 + earned));
  EXPECT_EQ(TextOf("LevelSuccessPopup/StarScoreBar/Amount"), "1");
  AwaitHud();
  // An exact sum: had one of the early inputs been counted as well, the coins would be paid twice.
  EXPECT_EQ(Held(ScoreType::Coin), 1000 + earned);
  EXPECT_EQ(Held(ScoreType::Star), 1);
  EXPECT_EQ(Get<MockScoreManager>()->GetLevel(), Hard + 1);
}

TEST_F(LevelEndTest, AKillBeforeOrAfterTheClaimKeepsTheWinOnce) {
  Boot();
  // The first round kills the game with the popup still unclaimed, the second half a second after
  // a claim. After either restart the win must be there exactly once.
  for (const int wins : {1, 2}) {
    // Taken anew in each round, since the second starts with what the first one earned.
    const int coins = Held(ScoreType::Coin);
    PlayLevel();
    Win();
    const int earned = std::stoi(TextOf("GoldText"));
    RunFor(1.2);
    if (wins == 2) Back();
    RunFor(0.5);

    Kill();
    Boot();
    EXPECT_EQ(Held(ScoreType::Coin), coins + earned);
    EXPECT_EQ(Held(ScoreType::Star), wins);
    EXPECT_EQ(Get<MockScoreManager>()->GetLevel(), 1 + wins);
  }
}

TEST_F(LevelEndTest, ASuperHardLevelsGiftTakesASecondTap) {
  Boot(SuperHard);
  PlayLevel();
  Win();
  Back();
  // The back key has claimed, but however long the popup stands there, the gift waits for a tap of
  // its own.
  RunFor(10);
  EXPECT_FALSE(Get<UnlimitedTypeManager>()->IsActive(UnlimitedType::Life));
  drive::Tap("LevelSuccessPopup");
  AwaitHud();
  // The gift is 15 minutes of unlimited lives. The margin covers the time that passes between the
  // tap and the arrival at the HUD.
  EXPECT_NEAR(Get<UnlimitedTypeManager>()->GetRemainingTime(UnlimitedType::Life), 900, 20);
}

// A tier whose pack is unknown has no gift to wait for: the claim leaves as it would without the event. The
// popup names the week's event and the parcels that the level brings it.
TEST_F(LevelEndTest, AReachedTierWithoutAPackLeavesAfterTheClaim) {
  Boot();
  RunDelivery("NoSuchPack");
  PlayLevel();
  Win();
  RunFor(2.4);
  EXPECT_EQ(TextOf("deliveryInfoArea"), "Parcels delivered!");
  EXPECT_EQ(TextOf("deliveryInfoText"), "+5");
  // With no pack behind the tier there is nothing to win, so its badge must not announce anything.
  EXPECT_FALSE(BadgePulses("bronze"));
  drive::Tap("LevelSuccessPopup");
  AwaitHud();
  // The parcels are counted even though the tier they reach gives nothing.
  EXPECT_EQ(Held(ScoreType::DeliveryPackage), 5);
}

TEST_F(LevelEndTest, AReachedTierShowsItsGiftWhichTwoTapsOpenAndLeave) {
  Boot();
  RunDelivery("DeliveryEvent.Bronze");
  PlayLevel();
  Win();
  // What the player should have without the gift, so that the last check can single out the pack's
  // 100 coins.
  const int coins = Held(ScoreType::Coin) + std::stoi(TextOf("GoldText"));
  RunFor(2.4);
  // The tier about to be won pulses on the bar until the bar rises to it, and then ticks.
  EXPECT_TRUE(BadgePulses("bronze"));
  EXPECT_FALSE(BadgePulses("silver"));
  EXPECT_FALSE(Shows("LevelSuccessPopup/deliveryEventArea/Fill")) << "nothing held before this level";
  const auto success = popups->GetActivePopup<LevelSuccessPopup>();
  ASSERT_TRUE(success);
  drive::Tap("LevelSuccessPopup");
  // The gift comes out of the bronze one on the bar as the tick takes its place.
  ASSERT_TRUE(RunUntil([&] { return success->HasEventGift(); }, 10));
  const auto badge = drive::Require("LevelSuccessPopup/deliveryEventArea/bronzeRewardTransform/Badge");
  // The gift has to appear where the badge is, within 30 units, or it would not seem to come out
  // of it.
  EXPECT_LT(glm::distance(drive::Require("LevelSuccessPopup/EventGiftBronze")->Position(), badge->Position()),
            30);
  EXPECT_TRUE(Shows("LevelSuccessPopup/deliveryEventArea/bronzeTick"));
  EXPECT_TRUE(badge->Get<engine::Animator>()->IsIn("Tick"));
  RunFor(6);
  // After the flight the tier stays ticked and does not start to pulse again.
  EXPECT_FALSE(BadgePulses("bronze"));
  EXPECT_TRUE(Shows("LevelSuccessPopup/deliveryEventArea/bronzeTick"));
  // The parcels' bar stands up: it fills from the bottom over its whole width, and each mark stands at the
  // height of its threshold (5 and 25 of 45, on a bar 420 high) where it was across.
  const auto part = [](std::string_view name) {
    return drive::Require(fmt::format("LevelSuccessPopup/deliveryEventArea/{}", name))
        ->Get<engine::RectTransform>();
  };
  const auto fill = part("Fill");
  EXPECT_TRUE(fill->node->IsActive());
  EXPECT_EQ(fill->AnchorMin(), engine::Vec2(0, 0));
  // Anchors are fractions of the bar's height: 5 of 45 parcels is about 0.11.
  EXPECT_NEAR(fill->AnchorMax().y, 5.f / 45, 1e-4);
  EXPECT_EQ(fill->AnchorMax().x, 1);
  // Positions count from the middle of the bar, hence the 210 taken off: bronze stands at 46.67 -
  // 210 = -163.33, silver at 233.33 - 210 = 23.33, and gold, the full 45, at the top with 210.
  EXPECT_NEAR(part("bronzeRewardTransform")->AnchoredPosition().y, 420.f * 5 / 45 - 210, 0.01);
  EXPECT_NEAR(part("silverRewardTransform")->AnchoredPosition().y, 420.f * 25 / 45 - 210, 0.01);
  EXPECT_EQ(part("silverRewardTransform")->AnchoredPosition().x, 0);
  EXPECT_EQ(part("goldRewardTransform")->AnchoredPosition(), engine::Vec2(0, 210));
  EXPECT_TRUE(success->HasEventGift());
  // The first tap opens the gift, and after the pause the second one leaves.
  drive::Tap("LevelSuccessPopup");
  RunFor(1.2);
  drive::Tap("LevelSuccessPopup");
  AwaitHud();
  EXPECT_EQ(Held(ScoreType::DeliveryPackage), 5);
  EXPECT_EQ(Held(ScoreType::Coin), coins + 100) << "the bronze pack, once";
}

TEST_F(LevelEndTest, ALevelWithoutGoalsPaysNoStar) {
  Boot(NoGoals);
  PlayLevel();
  Win();
  RunFor(1.5);
  EXPECT_FALSE(Shows("starAnimator"));
  // Coins are still paid; only the star depends on the level having goals.
  EXPECT_TRUE(Shows("randomCoinsAnimator/SuccessCoin"));
  Back();
  AwaitHud();
  EXPECT_EQ(Held(ScoreType::Star), 0);
}

TEST_F(LevelEndTest, EachOfferLeadsToTheNextAndTheLastRepeats) {
  Boot();
  // With the 1000 held at the start this makes 10000, enough for all four rounds.
  Give(ScoreType::Coin, 9000);
  PlayLevel();
  std::vector<std::string> offers;
  for (int round = 0; round < 4; ++round) {
    RunOutOfMoves();
    offers.push_back(
        fmt::format("{} for {} kinds", TextOf("priceText"), drive::FindAll("OfferPowerUp").size()));
    drive::Tap("PlayOnButton");
    AwaitBoard();
  }
  EXPECT_THAT(offers,
              ElementsAre("100 for 0 kinds", "200 for 2 kinds", "300 for 0 kinds", "300 for 0 kinds"));
  // 100 + 200 + 300 + 300 = 900, so each offer was charged once and at the price it showed.
  EXPECT_EQ(Held(ScoreType::Coin), 10000 - 900);
}

TEST_F(LevelEndTest, OnlyTheFirstDecisionCounts) {
  Boot();
  PlayLevel();
  // Plays the part of the ad SDK reporting that the video has finished.
  const auto videoEnds = [this] { Get<AdsManager>()->OnVideoJavaBack(""); };

  RunOutOfMoves();
  EXPECT_EQ(TextOf("RemainPanel"), "<color=#D31111FF>0</color>/80");
  // Starting the video decides nothing until it ends, so the first play-on counts: one charge of
  // 100 and 5 moves. The second press, the close and the late end of the video change nothing.
  for (const char* button : {"AdButton", "PlayOnButton", "PlayOnButton", "LevelOutOfMovesPopup/CloseButton"})
    Press(button);
  videoEnds();
  RunFor(4);
  EXPECT_EQ(MovesLeft(), 5);
  EXPECT_EQ(Held(ScoreType::Coin), 900);

  RunOutOfMoves();
  // Here the video ends first, so its 5 moves are free, and neither the charge nor the loss that
  // follows takes effect.
  Press("AdButton");
  videoEnds();
  for (const char* button : {"PlayOnButton", "LevelOutOfMovesPopup/CloseButton"}) Press(button);
  RunFor(4);
  EXPECT_EQ(MovesLeft(), 5);
  EXPECT_EQ(Held(ScoreType::Coin), 900);
  EXPECT_THAT(Results(), IsEmpty());

  // Now closing comes first: the level is lost once, despite the second press, and neither the
  // play-on nor the video's end brings it back.
  RunOutOfMoves();
  for (const char* button :
       {"AdButton", "LevelOutOfMovesPopup/CloseButton", "LevelOutOfMovesPopup/CloseButton", "PlayOnButton"})
    Press(button);
  videoEnds();
  RunFor(4);
  EXPECT_EQ(MovesLeft(), 0);
  EXPECT_EQ(Held(ScoreType::Coin), 900);
  EXPECT_THAT(Results(), ElementsAre(Match3ResultType::Lose));
  EXPECT_EQ(Logged(LogConstants::M3_LEVEL_FAIL).size(), 1);
  EXPECT_TRUE(Shows("RetryButton"));
}

// Only the first try brings the week's bonus of parcels, so only giving up the first try forfeits it.
TEST_F(LevelEndTest, GivingUpTheFirstTryWarnsOfTheDeliveryBonus) {
  Boot();
  RunDelivery("DeliveryEvent.Bronze");
  PlayLevel();
  RunOutOfMoves();
  EXPECT_TRUE(Shows("LevelOutOfMovesPopup/deliveryWarning"));
  EXPECT_EQ(TextOf("deliveryWarning/Text"), "Give up now and you lose the first-try bonus of 5 parcels!");
  drive::Tap("LevelOutOfMovesPopup/CloseButton");
  AwaitOpen("LevelEnterPopup");
  // The retry is the second try, which has no bonus left to lose.
  drive::Tap("RetryButton");
  AwaitBoard();
  RunOutOfMoves();
  EXPECT_FALSE(Shows("LevelOutOfMovesPopup/deliveryWarning"));
}

// A tap on leave that shows a loss leaves nothing yet; only the first try brings the delivery week's bonus.
TEST_F(LevelEndTest, LeavingTheFirstTryWarnsOfTheDeliveryBonusFirst) {
  Boot();
  RunDelivery("DeliveryEvent.Bronze");
  for (const bool isFirstTry : {true, false}) {
    PlayLevel();
    Move();
    Back();
    AwaitOpen("LevelQuitPopup");
    // The popup opens without the warning; only the tap on quit brings it up.
    EXPECT_FALSE(Shows("LevelQuitPopup/DeliveryWarning"));
    drive::Tap("QuitButton");
    RunFor(0.5);
    if (isFirstTry) {
      EXPECT_TRUE(Shows("LevelQuitPopup/DeliveryWarning"));
      EXPECT_EQ(TextOf("DeliveryWarning/Text"), "Leave now and you lose the first-try bonus of 5 parcels!");
      // The first tap has only shown the loss: the level is not yet recorded as left.
      EXPECT_THAT(Results(), IsEmpty());
      drive::Tap("QuitButton");
    }
    AwaitOpen("RetryButton");
    Back();
    AwaitHud();
  }
  // One quit for each try, so the extra tap on the first is not recorded as another.
  EXPECT_THAT(Results(), ElementsAre(Match3ResultType::Quit, Match3ResultType::Quit));
}

// The warning is the name of the node below EventWarning and also the ending of the test's name,
// so it may hold only letters and digits.
struct LeaveWarning {
  WeeklyEventType event;
  std::string warning, text;
};

class LevelLeaveWarningTest : public LevelEndTest, public testing::WithParamInterface<LeaveWarning> {};

// The event's loss takes a tap of its own: the first shows it, the next leaves.
TEST_P(LevelLeaveWarningTest, LeavingAsksAgainOverWhatTheWeekLoses) {
  const LeaveWarning& c = GetParam();
  Boot();
  RunAllWeek(c.event);
  // The streak and the oranges are set up whichever event runs, so what is shown has to follow the
  // event and not merely what the player holds.
  Give(ScoreType::Streak, 2);
  PlayLevel();
  Move();
  Get<OrangeEventHelper>()->RegisterMerge(3);
  Back();
  AwaitOpen("LevelQuitPopup");
  drive::Tap("QuitButton");
  RunFor(0.5);
  const std::string shown = "LevelQuitPopup/EventWarning/" + c.warning;
  EXPECT_TRUE(Shows(shown));
  EXPECT_EQ(TextOf(shown + "/Text"), c.text);
  if (c.event == WeeklyEventType::OrangeEvent) EXPECT_EQ(TextOf(shown + "/Amount"), "+3");
  // The streak is still held while the warning is up; its loss is logged after the second tap.
  EXPECT_THAT(Logged(LogConstants::STREAK_EVENT_DOWN), IsEmpty());
  drive::Tap("QuitButton");
  AwaitOpen("RetryButton");
  EXPECT_EQ(Logged(LogConstants::STREAK_EVENT_DOWN).size(), c.event == WeeklyEventType::StreakEvent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Events, LevelLeaveWarningTest,
                         testing::Values(LeaveWarning{WeeklyEventType::StreakEvent, "StreakWarning",
                                                      "Leave now and your winning streak is lost!"},
                                         LeaveWarning{WeeklyEventType::OrangeEvent, "OrangeWarning",
                                                      "Leave now and you lose 3 oranges!"}),
                         [](const testing::TestParamInfo<LeaveWarning>& info) { return info.param.warning; });

// Giving up a level that staked a streak logs the streak's loss once, under item 0.
TEST_F(LevelEndTest, GivingUpLogsTheStreakLost) {
  Boot();
  RunAllWeek(WeeklyEventType::StreakEvent);
  Give(ScoreType::Streak, 2);
  PlayLevel();
  RunOutOfMoves();
  drive::Tap("LevelOutOfMovesPopup/CloseButton");
  AwaitOpen("LevelEnterPopup");
  const auto lost = Logged(LogConstants::STREAK_EVENT_DOWN);
  // Stops the test if the count is wrong, because the next line reads the first entry.
  ASSERT_EQ(lost.size(), 1);
  EXPECT_EQ(lost[0].itemId, 0);
}

TEST_F(LevelEndTest, ARefusedPurchaseBlocksNothing) {
  Boot();
  // Takes away all the coins of the start, so the first offer at 100 cannot be paid and opens the
  // bank instead.
  Give(ScoreType::Coin, -1000);
  PlayLevel();
  RunOutOfMoves();
  drive::Tap("PlayOnButton");
  AwaitOpen("BankPopup");
  drive::Tap("BankPopup/AdButton");
  RunFor(3);
  drive::Tap("BankPopup/CloseButton");
  AwaitGone("BankPopup");
  // The counter behind the bank must already show the coins that the ad brought.
  EXPECT_EQ(TextOf("BoosterShopHud"), std::to_string(Held(ScoreType::Coin)));
  // The same button must still work after the refusal, now that there are coins to pay with.
  drive::Tap("PlayOnButton");
  AwaitBoard();
  EXPECT_EQ(MovesLeft(), 5);
}

TEST_F(LevelEndTest, LosingOnBringsARecommendationAndThenTheWayOut) {
  Boot();
  Unlock(BoosterType::Rainbow, 1);
  Get<TutorialManager>()->CompleteTutorial(TutorialDataType::BoosterRainbowClaim);
  const auto lose = [this] {
    PlayLevel();
    RunOutOfMoves();
    drive::Tap("LevelOutOfMovesPopup/CloseButton");
    RunFor(1);
  };
  // Four losses take the lives from 5 to 1; the recommendation comes up after the last of them.
  for (int lives = 5; lives > 1; --lives) lose();
  drive::Tap("BoosterRecommendationPopup/UseButton");
  AwaitOpen("LevelEnterPopup");
  // Costs the last life, so the lives popup opens where a retry was offered before, and the
  // booster accepted above is used up.
  lose();
  AwaitOpen("LivesPopup");
  EXPECT_EQ(Held(BoosterType::Rainbow), 0);
  EXPECT_EQ(Held(ScoreType::Life), 0);
}

TEST_F(LevelEndTest, LeavingIsFreeBeforeTheFirstMoveAndAskedAfterIt) {
  Boot();
  PlayLevel();
  Back();
  AwaitHud();
  // Leaving before the first move costs no life, and the single result checked at the end shows
  // that it is not recorded either.
  EXPECT_EQ(Held(ScoreType::Life), 5);

  PlayLevel();
  Move();
  Back();
  AwaitOpen("LevelQuitPopup");
  // The game stands still while the question is open, and continuing must set the time going
  // again.
  EXPECT_EQ(engine::Time::Scale(), 0);
  drive::Tap("ContinueButton");
  AwaitBoard();
  EXPECT_EQ(engine::Time::Scale(), 1);

  // The other way out: the settings' exit has to ask the same question as the back key.
  drive::Tap("SettingsButton");
  RunFor(0.5);
  drive::Tap("ExitButton");
  AwaitOpen("LevelQuitPopup");
  drive::Tap("QuitButton");
  AwaitOpen("RetryButton");
  Back();  // as the retry's cross
  AwaitHud();
  EXPECT_THAT(Results(), ElementsAre(Match3ResultType::Quit));
  // Of the two games begun here only the one with a move in it costs a life.
  EXPECT_EQ(Held(ScoreType::Life), 4);
}

TEST_F(LevelEndTest, ATipLevelShowsItsOwnGoalsAndDifficulty) {
  Boot(NoGoals);
  PlayTipLevel(Hard);  // the master level of that number is hard, and has other goals
  AwaitOpen("goalsStartPanel");
  EXPECT_THAT(TextOf("LevelGoalItem"), testing::HasSubstr("77"));
  // The difficulty must come from the tip level being played, not from the master level with the
  // same number.
  EXPECT_EQ(LevelDifficultyUtils::GetActiveLevelDifficulty(), Match3::LevelDifficultyType::NormalLevel);
  AwaitBoard();
  Win();
  Back();
  EXPECT_EQ(TextOf("GoodJobText"), "Well done!");
  AwaitHud();
  // The player's own level stays where it was: a tip level does not move them on.
  EXPECT_EQ(Get<MockScoreManager>()->GetLevel(), NoGoals);
  EXPECT_EQ(Held(ScoreType::Coin), 1100) << "it pays what the board's counter showed";
}

TEST_F(LevelEndTest, ALabelTakesTheOutlineOfTheLevelsDifficulty) {
  const struct {
    Level level;
    int outline;
    engine::Color color;
  } cases[] = {{Plain, 2, {0, 0, 0, 1}}, {Hard, 6, {1, 0, 0, 1}}, {SuperHard, 8, {0, 0, 1, 1}}};
  Boot();
  // The three child elements each describe one outline, and the component picks among them by the
  // difficulty of the player's level. The numbers match the table above.
  AddMarkup(R"(<Template name="DifficultyLabel">
    <Node component="Canvas"><Node name="Label" component="Label LevelDifficultyLabelOutlineChanger" text="7">
      <normalLevelMaterial outline="2" outlineColor="#000000"/>
      <hardLevelMaterial outline="6" outlineColor="#ff0000"/>
      <superHardLevelMaterial outline="8" outlineColor="#0000ff"/>
    </Node></Node></Template>)");
  for (const auto& [level, outline, color] : cases) {
    SCOPED_TRACE(level);
    // Set before the label is made, so that the label comes up at the level under test.
    Get<MockScoreManager>()->SetLevelCheat(level);
    engine::Instantiate("DifficultyLabel");
    RunFor(0.5);
    const auto label = drive::Require("DifficultyLabel/Label")->Get<engine::Label>();
    EXPECT_EQ(label->outline, outline);
    EXPECT_EQ(label->outlineColor, color);
    // Removed at once, so that the next round's lookup by name finds the new label and not this
    // one.
    label->node->Parent()->DestroyNow();
  }
}

TEST_F(LevelEndTest, QuittingATipLevelMovesOnToTheNext) {
  Boot();
  PlayTipLevel(1);
  AwaitBoard();
  Move();
  Back();
  AwaitOpen("LevelQuitPopup");
  drive::Tap("QuitButton");
  // Straight back to the HUD, with no retry offered in between.
  AwaitHud();
  EXPECT_EQ(Get<TipManager>()->GetTipLevel(), 2);
  // A tip level's quit is logged under its own kind and does not count among the results of
  // ordinary levels.
  EXPECT_THAT(Results(), IsEmpty());
  EXPECT_EQ(Logged(LogConstants::M3_LEVEL_QUIT_TIP).size(), 1);
}

// The retry popup would start the master level of the player, at the cost of a life.
TEST_F(LevelEndTest, GivingUpATipLevelGoesBackToTheCafe) {
  Boot();
  PlayTipLevel(2);  // the first has no goals, and is won as its moves run out
  AwaitBoard();
  RunOutOfMoves();
  drive::Tap("LevelOutOfMovesPopup/CloseButton");
  AwaitHud();
  // Unlike quitting in the middle, giving up once the moves are gone leaves the player at the same
  // tip level, and it costs no life.
  EXPECT_EQ(Get<TipManager>()->GetTipLevel(), 2);
  EXPECT_EQ(Held(ScoreType::Life), 5);
}

}  // namespace

}  // namespace quimbrell
