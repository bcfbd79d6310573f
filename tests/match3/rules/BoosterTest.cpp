/*
 * Exercises boosters on small boards written as text: those chosen before a level, the pack a
 * streak brings, and the hammers used during play. Chosen boosters enter through PlayWith, which
 * builds a board and restarts its level with the selection, and RunFor then moves time on so that
 * delayed placement, locks and charges can be caught before and after they happen. The outcome is
 * read back from the board text, the held amounts and the shared managers.
 */
#include "app/TutorialManager.h"
#include "core/popups/PopupManager.h"
#include "engine/ui/Image.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/overlays/StreakRewardAnimationComponent.h"
#include "match3/view/powerups/DoublePlaneAnimationComponent.h"
#include "session/progress/Match3ResultTracker.h"
#include "tests/drive/Gestures.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

using enum BoosterType;
using quimbrell::ScoreType;

class BoosterTest : public BoardTest {
 protected:
  static BoosterManager& Boosters() { return *BoosterManager::Instance; }

  // Each booster comes with whether it is free.
  void PlayWith(std::initializer_list<std::pair<BoosterType, bool>> chosen,
                std::string_view level = openBoard) {
    // The board must be built first, because ResetCurrentLevel restarts whichever level is current
    // with these selections.
    Build(level);
    BoosterSelections selections;
    for (const auto& [type, isUnlimited] : chosen) selections.Add(type, isUnlimited);
    Get<LevelManager>()->ResetCurrentLevel(selections);
  }

  // Lists the power-ups in sorted order, since their squares are not fixed. Repeats are kept, and
  // a board without any gives "".
  std::string PowerUps() const {
    std::multiset<std::string> words;
    for (const SquarePosition at : PositionsInPlay()) {
      if (HasBarePowerUpAt(at)) words.insert(Cell(at.col, at.row));
    }
    return fmt::to_string(fmt::join(words, " "));
  }

  static constexpr char openBoard[] = "grid / ? ? ? ? ? / ? ? ? ? ? / ? ? ? ? ? / ? ? ? ? ?";
};

TEST_F(BoosterTest, ChosenBoostersArePlacedWhileInputWaitsAndAsFarAsThereIsRoom) {
  // The pair of boosters brings four pieces. On "r box cup b" just the two colored squares have
  // room, so the fireworks are dropped; "box cup" takes nothing, yet input stays locked for as
  // long as on the other boards.
  const std::pair<std::string, std::string> cases[] = {
      {openBoard, "bomb fwh fwv rainbow"}, {"r box cup b", "bomb rainbow"}, {"box cup", ""}};
  for (const auto& [board, powerUps] : cases) {
    SCOPED_TRACE(board);
    PlayWith({{Rainbow, true}, {BombAndFirework, true}}, board);
    RunFor(1.3);
    EXPECT_EQ(PowerUps(), powerUps);
    EXPECT_TRUE(StateManager::Instance->IsUserActionsLocked());
    RunFor(0.4);
    EXPECT_FALSE(StateManager::Instance->IsUserActionsLocked());
  }
}

// A streak of two brings the pack of a plane and a firework, which flies in where the board has room for it.
TEST_F(BoosterTest, AStreakPackFliesInOnlyWhereThereIsRoom) {
  OpenScene();
  RunStreakEvent();
  Hold(ScoreType::Streak, 2);

  const auto reward = engine::Scenes::FindFirst<StreakRewardAnimationComponent>(true);
  // The count also tells which way the call goes: with room, the reward shows and the callback
  // comes later; with none, the callback runs before ActivateStreakBoosters returns and the reward
  // stays hidden.
  for (const auto& [board, powerUps] : {std::pair(openBoard, 2), std::pair("box cup", 0)}) {
    SCOPED_TRACE(board);
    PlayWith({}, board);
    bool isDone = false;
    Boosters().ActivateStreakBoosters([&] { isDone = true; });
    EXPECT_EQ(reward->node->IsActive(), powerUps > 0);
    EXPECT_EQ(isDone, powerUps == 0);
    // The callback writes to a local of this pass, so it is awaited while that local still exists.
    EXPECT_TRUE(RunUntil([&] { return isDone; }));
    RunFor(1);
    EXPECT_EQ(std::ranges::count_if(PositionsInPlay(), HasBarePowerUpAt), powerUps);
    EXPECT_FALSE(reward->node->IsActive());
  }
}

TEST_F(BoosterTest, DoublePlanesOnlyFlyAcrossTheScreen) {
  const auto flyOvers = [] {
    return BoardManager::Instance->animationsRoot->GetAllInChildren<DoublePlaneAnimationComponent>().size();
  };
  PlayWith({{DoublePlanes, true}});
  RunFor(1);
  EXPECT_EQ(flyOvers(), 1u);
  RunFor(5);
  EXPECT_EQ(flyOvers(), 0u);
  EXPECT_EQ(PowerUps(), "");
  // The booster stays active after its animation is gone, though it never put a piece on the
  // board.
  EXPECT_TRUE(Boosters().IsDoublePlaneActive());
}

TEST_F(BoosterTest, ALevelMayHoldItsBoostersBackUntilALaterMove) {
  PlayWith({{Rainbow, true}}, "boosters-at 2 / grid / r r b r");
  // One entry for each counted move: nothing after the first, the rainbow after the second, and
  // still a single rainbow after the third, so placement is not repeated.
  for (const std::string powerUps : {"", "rainbow", "rainbow"}) {
    CountMove();
    RunFor(2);
    EXPECT_EQ(PowerUps(), powerUps);
  }
}

TEST_F(BoosterTest, TheFirstMoveSpendsThoseThatAreHeldAndNotFree) {
  PlayWith({{BombAndFirework, false}, {Rainbow, true}, {DoublePlanes, false}});
  Hold(BombAndFirework, 3);
  Hold(Rainbow, 3);
  Hold(DoublePlanes, 0);
  // Placing the boosters charges nothing; the held amount is still 3 until a move is counted.
  RunFor(2);
  EXPECT_EQ(Held(BombAndFirework), 3);

  // Two moves show that the charge is made once: 3 becomes 2, not 1. The free rainbow keeps its 3,
  // and a booster with none held stays at 0 instead of going negative.
  CountMove();
  CountMove();
  EXPECT_EQ(Held(BombAndFirework), 2);
  EXPECT_EQ(Held(Rainbow), 3);
  EXPECT_EQ(Held(DoublePlanes), 0);
}

TEST_F(BoosterTest, EachHammerKnowsWhatItCanHit) {
  // The square asked about is the bottom left one, so for the cupcake, pie and machine it is a #
  // covered by the block. A cover can make a square hittable: a bare cup refuses the hammer, a
  // chained one accepts it. Of these boards, only the plain color takes the rainbow hammer.
  const struct {
    std::string board;
    bool hammer, rainbowHammer;
  } cases[] = {
      {"r", true, true},
      {"bomb", true, false},
      {"cup", false, false},
      {"cup+chain1", true, false},
      {"r+icecube1", true, false},
      {"chest1", true, false},
      {"chest2", false, false},
      {"_", false, false},
      {"_+biscuit1", true, false},
      {"cupcake:4 # / # #", true, false},
      {"pie:2 # / # #", true, false},
      {"smoothie:r,b # #", true, false},
      {"machine:2,0 / #", false, false},
      {"r+cloth:1x1,b,3", false, false},
  };
  for (const auto& [board, hammer, rainbowHammer] : cases) {
    SCOPED_TRACE(board);
    Build(board);
    EXPECT_EQ(Boosters().CanUseHammerOn(At(0, 0)), hammer);
    EXPECT_EQ(Boosters().CanUseRainbowHammerOn(At(0, 0)), rainbowHammer);
    // Locked last, because a busy square refuses both hammers whatever it holds and would hide the
    // answers above.
    BoardManager::Instance->LockSquare(At(0, 0), "busy");
    EXPECT_FALSE(Boosters().CanUseHammerOn(At(0, 0)) || Boosters().CanUseRainbowHammerOn(At(0, 0)));
  }
}

TEST_F(BoosterTest, ABlowCostsOneHammerAndNoMove) {
  // A smashed color cracks the box beside it, but a blow that only takes a box layer or a chain
  // leaves the neighbor alone. The rainbow hammer frees the chained red without collecting it, so
  // three reds count as 2.
  const struct {
    BoosterType tool;
    std::string board, after;  // the blow lands on the bottom left square
    int collected;
  } cases[] = {
      {Hammer, "b g / r box", "_ _ / b g", 1},     {Hammer, "box2 box", "box1 box1", 0},
      {Hammer, "r+chain1 box", "r box1", 0},       {Hammer, "fwh r b r", "_ _ _ _", 2},
      {Hammer, "rainbow b r g r", "_ b _ g _", 2}, {RainbowHammer, "r b r+chain1 g r", "_ b r g _", 2},
  };
  for (const auto& [tool, board, after, collected] : cases) {
    SCOPED_TRACE(board);
    // The goal of 9 is above anything collected here, so no blow can end the level.
    Play("goal r 9 / grid / " + board);
    Hold(tool, 2);
    tool == Hammer ? Boosters().UseHammerOn(At(0, 0)) : Boosters().UseRainbowHammerOn(At(0, 0));
    EXPECT_TRUE(StateManager::Instance->IsUserActionsLocked());
    RunFor(0.9);
    // Several of these boards end without a move, and an idle board without moves can be shuffled,
    // which locks input.
    HintManager::Instance->DisableHints();
    Rest();
    EXPECT_EQ(Board(), after);
    EXPECT_EQ(Collected(TargetType::Color1), collected);
    EXPECT_EQ(Held(tool), 1);
    EXPECT_EQ(MovesLeft(), 99);
    EXPECT_FALSE(StateManager::Instance->IsUserActionsLocked());
  }
}

TEST_F(BoosterTest, ASmashedDropCracksItsIceOnceAndFillsASmoothie) {
  Play("goal smoothie 2 / grid / smoothie:r,b # # / r+biscuit2 bomb g");
  Hold(ScoreType::Life, 3);
  Boosters().UseHammerOn(At(0, 0));
  Rest();
  // One blow takes one layer, from 2 to 1. The smashed red also counts toward the smoothie, and a
  // life is spent although a blow is not a move.
  EXPECT_EQ(GnomeManager::Instance->GetIceObstacle(At(0, 0))->durability, 1);
  EXPECT_EQ(Collected(TargetType::Smoothie), 1);
  EXPECT_EQ(Held(ScoreType::Life), 2);
}

TEST_F(BoosterTest, ABlowIsLostOnASquareThatHasBecomeBusyOrOnAnotherLevel) {
  Play("r r b r");
  Boosters().UseHammerOn(At(0, 0));
  // The blow lands some time after the call, so a square locked in between makes it miss.
  BoardManager::Instance->LockSquare(At(0, 0), "busy");
  RunFor(2);
  EXPECT_EQ(Board(), "r r b r");

  // This square is not locked; only the change of level can stop the pending blow.
  Boosters().UseHammerOn(At(1, 0));
  Play("g g b g");
  EXPECT_EQ(Board(), "g g b g");
}

TEST_F(BoosterTest, ArmingDimsTheSurroundingsUntilItIsUndoneOrTheLevelIsRebuilt) {
  Play("r r b r");
  const auto background = drive::Find("backgroundFitter")->Get<engine::Image>();
  for (const bool rebuilds : {false, true}) {
    Boosters().SetHammerSelection(true);
    // Without the armed hammer this swipe would line up three reds, so an unchanged board shows
    // that swipes are ignored.
    Swipe(3, 0, 2, 0);
    RunFor(1);
    EXPECT_EQ(Board(), "r r b r");
    EXPECT_FLOAT_EQ(background->color.r, 0.4f);
    EXPECT_TRUE(drive::Find("hammerPlaceholder/hammerButton"));

    // Both ways of disarming must restore the same color and put the button back in its panel.
    rebuilds ? Build("r r b r") : Boosters().SetHammerSelection(false);
    RunFor(1);
    EXPECT_FLOAT_EQ(background->color.r, 1);
    EXPECT_TRUE(drive::Find("SettingsPanel/hammerButton"));
    EXPECT_FALSE(drive::Find("GoalsShade"));
  }
}

TEST_F(BoosterTest, OnlyAClaimedBoosterIsRecommendedAndOnlyOnTheLastLifeAfterLosses) {
  Build("r");
  const auto lose = [&] {
    Get<quimbrell::Match3ResultTracker>()->OnMatch3End(quimbrell::Match3ResultType::Lose, 0, 20);
  };
  const auto flags = Get<quimbrell::TutorialManager>();
  Hold(ScoreType::Life, 1);
  flags->CompleteTutorial(quimbrell::TutorialDataType::BoosterRainbowClaim);
  lose();
  EXPECT_EQ(Boosters().CheckRecommendation(), None);
  // One loss is too few and three are enough; the result after two is not pinned down.
  lose();
  lose();
  EXPECT_EQ(Boosters().CheckRecommendation(), Rainbow);

  // The losses still stand, so each check below fails on one condition alone: first a second life,
  // then the missing claim.
  Hold(ScoreType::Life, 2);
  EXPECT_EQ(Boosters().CheckRecommendation(), None);
  Hold(ScoreType::Life, 1);
  flags->ResetTutorial(quimbrell::TutorialDataType::BoosterRainbowClaim);
  EXPECT_EQ(Boosters().CheckRecommendation(), None);
}

}  // namespace
}  // namespace Match3
