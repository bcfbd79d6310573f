/*
 * Plays small boards to check how obstacles take hits, wear down, uncover what is beneath them,
 * spread and count towards goals. A test builds a board from text, sends hits or moves, lets the
 * board settle and then compares cells, goals and counts. Where timing matters, it leaves out the
 * wait or advances a few frames, so that a second event lands while the first is still running.
 * Boards are written with the top row first, while row 0 is the bottom one.
 */
#include "engine/base/Text.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/hud/CoinItemView.h"
#include "match3/view/hud/TargetsView.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

using enum TriggerSource;

class ObstacleTest : public BoardTest {
 protected:
  void HitAndRest(int col, int row, TriggerSource source = PowerUp) {
    Hit(col, row, source);
    Rest();
  }

  // Counts a move without a swipe, so that only what obstacles do after a move can change the
  // board.
  void Move() {
    CountMove();
    Rest();
  }

  // Stages of one family are counted together under the first stage: a box2 on the board counts as
  // Box1.
  static int Count(ObstacleType type) { return LimitManager::Instance->GetBoardCount(type); }
};

TEST_F(ObstacleTest, EachKindTakesItsOwnHits) {
  // By the first letters of the sources, with M for Match and E for Merge.
  const std::pair<const char*, std::string_view> cases[] = {
      {"box2", "PNH"},      {"r+chain2", "PHE"},   {"coconut2", "PNH"}, {"candle1", "PNH"},
      {"candle2", "PH"},    {"r+icecube2", "PHE"}, {"honey2", "PHD"},   {"breadsterdouble1", "PNH"},
      {"icecream2", "PNH"}, {"jam1", "PHD"},       {"garland2", "PNH"}, {"icecreamspecial2", "PNH"},
      {"bowl2", "PNH"},     {"piggybank1", "PH"},  {"chest1", "PNH"},   {"chest2", "H"},
      {"chest3", "H"},      {"popcorn2", "PH"},
  };
  // The position of each letter is the value of its TriggerSource, which the cast below relies on;
  // the two orders must stay the same.
  constexpr std::string_view Sources = "PNHMEDT";
  for (const auto& [obstacle, accepted] : cases) {
    // Seven copies, one for each source, stand in columns 0 to 12 with holes between them, so that
    // a hit on one does not reach the next.
    Play(fmt::format("goal breadster 99 / grid / {0} . {0} . {0} . {0} . {0} . {0} . {0}", obstacle));
    std::string taken;
    for (int i = 0; i < std::ssize(Sources); ++i) {
      Hit(2 * i, 0, static_cast<TriggerSource>(i));
      // Read before the board rests, because a breadster that was hit can look the same again
      // afterwards. For box2 the first three sources change the cell and the others do not, which
      // gives "PNH".
      if (Cell(2 * i, 0) != obstacle) taken += Sources[i];
    }
    EXPECT_EQ(taken, accepted) << obstacle;
    Rest();
  }
}

TEST_F(ObstacleTest, EachFamilyWearsDownAndCountsOnce) {
  // The first stage is the starting board and the rest are the cells expected after each hit. In a
  // stack one hit reaches one obstacle: the box goes first, then the chain, and the candle is
  // left. The almond goes together with its last honey.
  const std::pair<const char*, const char*> cases[] = {
      {"box", "box5 box4 box3 box2 box1 _"},
      {"chain", "r+chain2 r+chain1 r"},
      {"coconut", "coconut3 coconut2 coconut1 _"},
      {"candle", "candle2 candle1 _"},
      {"icecube", "r+icecube2 r+icecube1 r"},
      {"honey", "r+honey6 r+honey5 r+honey4 r+honey3 r+honey2 r+honey1 r"},
      {"almond", "almond+honey2 almond+honey1 _"},
      {"icecream", "icecream2 icecream1 _"},
      {"icecreamspecial", "icecreamspecial2 icecreamspecial1 _"},
      {"jam", "jam1 _"},
      {"bowl", "bowl2 bowl1 _"},
      {"popcorn", "popcorn2 popcorn1 _"},
      {"box", "bomb+box1 bomb"},
      {"chain", "r+chain1+candle1+box2 r+chain1+candle1+box1 r+chain1+candle1 r+candle1"},
  };
  for (const auto& [goal, stageList] : cases) {
    const auto stages = engine::Split(stageList);
    Play(fmt::format("goal {} 5 / grid / {}", goal, stages.front()));
    const TargetModel& target = *TargetManager::Instance->currentTargets.front();
    for (std::size_t i = 1; i < stages.size(); ++i) {
      // Checked before each hit, the last one included: wearing off a layer adds nothing to the
      // goal, only the end of the obstacle does.
      EXPECT_EQ(target.current, 0) << stageList;
      HitAndRest(0, 0);
      EXPECT_EQ(Cell(0, 0), stages[i]) << stageList;
    }
    EXPECT_EQ(target.current, 1) << stageList;
  }
}

TEST_F(ObstacleTest, AFreshObstacleTakesOnlyAMerge) {
  Build("box3 r+chain2");
  // The box has just been built and ignores the hammer, while both merges get through to the
  // chain.
  Hit(0, 0, Hammer);
  Hit(1, 0, Merge);
  Hit(1, 0, Merge);
  EXPECT_EQ(Board(), "box3 r");

  RunFor(0.6);
  Hit(0, 0, Neighbor);
  RunFor(0.4);
  Hit(0, 0, Neighbor);
  // Of the two Neighbor hits, 0.4 apart, only one takes a layer.
  EXPECT_EQ(Board(), "box2 r");
  Rest();
  EXPECT_EQ(std::pair(Count(ObstacleType::Box1), Count(ObstacleType::Chain1)), std::pair(1, 0));
}

TEST_F(ObstacleTest, HoneyIgnoresItsNeighboursWhileItsSquareIsBusy) {
  Play("honey1");
  BoardManager::Instance->LockSquare(At(0, 0), "busy");
  // Honey takes this source otherwise, so it is the lock on the square that keeps it whole.
  Hit(0, 0, DropDestroy);
  EXPECT_EQ(Board(), "honey1");
}

TEST_F(ObstacleTest, AMatchHitsWhatIsBesideAndWithinItButNotAcrossWalls) {
  // The swipe lines up three r in columns 0 to 2 of the bottom row. The chained one loses its
  // chain but stays, the box in column 1 is shielded by the wall under it, and the one in column 2
  // loses a layer.
  Play("honey2 box2+wall-down box2 . / r+chain r g r");
  Swipe(3, 0, 2, 0);
  Rest();
  EXPECT_EQ(Cell(0, 0), "r");
  EXPECT_EQ(Cell(1, 1) + Cell(2, 1), "box2box1");
}

TEST_F(ObstacleTest, WhatADestroyUncoversFallsOrMatches) {
  Play("g . . . . / box . . . . / . . r r+honey r");
  // Both hits land before the board rests: the broken box lets g fall one row, and the r freed
  // from honey completes a match of three.
  Hit(0, 1, PowerUp);
  HitAndRest(3, 0);
  EXPECT_EQ(Board(), "_ . . . . / g . . . . / . . _ _ _");
}

TEST_F(ObstacleTest, ATapOnABreakingObstacleStillRefillsItsSquare) {
  Play("goal box 2 / grid / r / box");
  // Fetched before the hit, since the tap has to reach this controller even when the box is
  // already breaking.
  const auto box = ObstacleManager::Instance->GetPriorController(At(0, 0));
  Hit(0, 0, PowerUp);
  static_cast<engine::PressHandler&>(*box).OnPointerDown({});
  Rest();
  EXPECT_EQ(Board(), "_ / r");
  // The hit and the tap together count as one box.
  EXPECT_EQ(Collected(TargetType::Box), 1);
}

TEST_F(ObstacleTest, ABreadsterGivesBreadWhileAnyIsWanted) {
  Play("goal breadster 3 o 1 / grid / breadsterdouble . breadstersingle");
  // The third pass leaves stage 1 in place: unlike a box, this obstacle is not removed by a hit on
  // its last stage.
  for (const char* expected : {"breadsterdouble2", "breadsterdouble1", "breadsterdouble1"}) {
    Hit(0, 0, Neighbor);
    HitAndRest(2, 0);
    EXPECT_EQ(Cell(0, 0), expected);
  }
  EXPECT_EQ(Collected(TargetType::Breadster), 3);
}

TEST_F(ObstacleTest, TheLastLayerOfAGarlandPopsItsWholeString) {
  // Garlands are joined through shared sides. The one at 3,0 touches the string only at a corner
  // and so survives.
  Play("garland2 garland4 garland3 . / . . garland1 . / . . . garland1");
  HitAndRest(0, 2);
  EXPECT_EQ(Cell(0, 2) + Cell(1, 2), "garland1garland4");
  HitAndRest(0, 2);
  EXPECT_EQ(Board(), "_ _ _ . / . . _ . / . . . garland1");
}

TEST_F(ObstacleTest, APopThroughGarlandsThatAreBeingHitDestroysEachOnce) {
  Play("garland1 garland2 garland2 garland2 . garland1");
  Hit(0, 0, PowerUp);
  // Two frames later the pop from column 0 is under way, so the hits on columns 1 to 3 meet
  // garlands that it is also taking.
  Step(2);
  for (const int col : {1, 2, 3}) Hit(col, 0, PowerUp);
  Rest();
  EXPECT_EQ(Board(), "_ _ _ _ . garland1");
  // The garland behind the hole is the only one left. Destroying one of the others twice would
  // make this count too low.
  EXPECT_EQ(Count(ObstacleType::Garland1), 1);
}

TEST_F(ObstacleTest, JamSpreadsToOneFreeNeighbourAndRaisesItsGoal) {
  // Jam goes over a colour, a power-up or an empty square, but not over a cup, a box, a wall or a
  // square marked nojam. Jam that lies under a box does not spread.
  const std::pair<const char*, const char*> cases[] = {
      {"jam r g", "jam1 jam1 g"}, {"jam _", "jam1 jam1"},       {"jam bomb", "jam1 jam1"},
      {"jam cup", "jam1 cup"},    {"jam r+nojam", "jam1 r"},    {"jam r+wall-left", "jam1 r"},
      {"jam box", "jam1 box1"},   {"jam+box r", "jam1+box1 r"},
  };
  for (const auto& [level, expected] : cases) {
    Play(fmt::format("goal jam 1 / grid / {}", level));
    Move();
    EXPECT_EQ(Board(), expected);
    // The goal starts at 1 and grows with each new jam, so it always asks for all the jam on the
    // board.
    EXPECT_EQ(TargetManager::Instance->GetTargetModel(TargetType::Jam)->goal, Count(ObstacleType::Jam1));
  }
}

TEST_F(ObstacleTest, JamRestsAfterAMoveThatDestroyedSomeAndCatchesUpOnAHastyOne) {
  Play("jam . box5 . jam r g b");
  Hit(0, 0, PowerUp);
  Move();
  // One of two jams was destroyed in this move, so the other does not spread.
  EXPECT_EQ(Count(ObstacleType::Jam1), 1);

  Hit(2, 0, PowerUp);
  CountMove();
  // The box is still breaking when the move is counted, so the jam has not spread yet. After the
  // next move both spreads are made up for, and one jam becomes three.
  EXPECT_EQ(Count(ObstacleType::Jam1), 1);
  Move();
  EXPECT_EQ(Board(), "_ . box4 . jam1 jam1 jam1 b");
}

TEST_F(ObstacleTest, CarpetSpreadsOverAMatchUnlessItIsHeldDown) {
  // The swipe matches columns 0 to 2. Two carpets are laid, as the first square already has one. A
  // single chain breaks in the match and lets the carpet spread; a double one still holds
  // afterwards and stops it.
  for (const auto& [first, laid] :
       {std::pair("r+carpet", 2), {"r+carpet+chain1", 2}, {"r+carpet+chain2", 0}, {"r", 0}}) {
    Play(fmt::format("goal carpet 9 / grid / {} r g r", first));
    Swipe(3, 0, 2, 0);
    Rest();
    EXPECT_EQ(Collected(TargetType::Carpet), laid) << first;
    EXPECT_EQ(CarpetManager::Instance->HasCarpet(At(2, 0)), laid > 0) << first;
  }
}

TEST_F(ObstacleTest, ABowlClosesAfterTheMoveThatFollowsItsOpeningIfBowlsAreAGoal) {
  for (const auto& [goal, afterwards] : {std::pair("bowl", "bowl2"), {"r", "bowl1"}}) {
    Play(fmt::format("goal {} 9 / grid / bowl2", goal));
    Hit(0, 0, Neighbor);
    // The first move is the one in which the bowl was opened, so it stays open; the second may
    // close it.
    Move();
    EXPECT_EQ(Board(), "bowl1");
    Move();
    EXPECT_EQ(Board(), afterwards);
  }
}

TEST_F(ObstacleTest, ChestsOpenAndCloseWithEachMoveAndGiveOneCoinWhenOpen) {
  LevelData level = Parse("chest1 . chest2");
  level.targets.clear();  // which puts the coin counter in their place
  Build(level);
  Rest();
  Hit(0, 0, Neighbor);
  // The coin is awaited before the second hit, which then finds the chest already emptied.
  EXPECT_TRUE(RunUntil([] { return TargetManager::Instance->GetActiveCoinTweenAmount() == 1; }));
  HitAndRest(0, 0);
  EXPECT_EQ(Board(), "chest3 . chest2");
  Move();
  EXPECT_EQ(Board(), "chest2 . chest1");

  // The second move does not wait for the first one's change.
  Hit(2, 0, Neighbor);
  CountMove();
  Move();
  // The right chest goes from 1 to 3 by the hit, then to 2 and to 1 by the two moves. The left one
  // goes from 2 to 1 and back to 2.
  EXPECT_EQ(Board(), "chest2 . chest1");
}

TEST_F(ObstacleTest, AChestThatIsHitAsItClosesStillGivesItsCoin) {
  LevelData level = Parse("chest1 . box");
  level.targets.clear();
  Build(level);
  Rest();
  Hit(2, 0, Neighbor);
  CountMove();  // the chest waits for the box
  Hit(0, 0, Neighbor);
  CountMove();
  // No Rest comes before this check, so the stage is read at once, while the coin below needs more
  // frames to appear.
  EXPECT_EQ(Cell(0, 0), "chest2");
  EXPECT_TRUE(RunUntil([] { return TargetManager::Instance->GetActiveCoinTweenAmount() == 1; }));
}

TEST_F(ObstacleTest, AChestOrPiggyBankHitJustBeforeATapOrAMoveStillGivesItsCoin) {
  struct Case {
    std::string_view cell;
    bool isTap;
    int framesBetween;
  };
  // Pairs each obstacle with a tap or a move 0 to 2 frames after the hit, 0 being the same frame,
  // since the award may not be lost at any of these points.
  for (const auto& [cell, isTap, framesBetween] : std::initializer_list<Case>{{"chest1", true, 0},
                                                                              {"chest1", true, 1},
                                                                              {"chest1", false, 0},
                                                                              {"chest1", false, 1},
                                                                              {"piggybank", true, 0},
                                                                              {"piggybank", true, 1},
                                                                              {"piggybank", true, 2},
                                                                              {"piggybank", false, 0},
                                                                              {"piggybank", false, 1}}) {
    LevelData level = Parse(fmt::format("{} . r", cell));
    level.targets.clear();
    Build(level);
    Rest();
    const auto obstacle = ObstacleManager::Instance->GetPriorController(At(0, 0));
    Hit(0, 0, PowerUp);
    Step(framesBetween);
    isTap ? static_cast<engine::PressHandler&>(*obstacle).OnPointerDown({}) : CountMove();
    Rest();
    // Exactly 1: the tap must neither cancel the coin nor bring a second one.
    EXPECT_EQ(TargetManager::Instance->targetsView->GetCoinItemView()->amount, 1)
        << cell << (isTap ? " tapped " : " moved ") << framesBetween << " frames after its hit";
  }
}

TEST_F(ObstacleTest, AGnomeOfUnknownShapeIsLeftOut) {
  LevelData level = Parse("goal gnome 2 / grid / biscuit+gnome:2x1h _");
  // Put in front, so that the valid gnome is no longer the first entry and leaving one out cannot
  // shift the lookup unnoticed.
  level.gnomes.insert(level.gnomes.begin(), {.gnomeType = static_cast<GnomeType>(9)});
  Build(level);
  Rest();
  HitAndRest(0, 0, Match);
  EXPECT_EQ(Collected(TargetType::Gnome), 1);
}

TEST_F(ObstacleTest, GnomeIceTakesWhatNothingAboveItTakes) {
  const auto thickness = [](int col) {
    const ObstacleModel* ice = GnomeManager::Instance->GetIceObstacle(At(col, 0));
    return ice ? ice->durability : 0;
  };
  Play("key i=biscuit3 / grid / i i i i i i i i+box");
  std::string left;
  for (int i = 0; i < 8; ++i) {
    Hit(i, 0, static_cast<TriggerSource>(i % 7));
    left += std::to_string(thickness(i));
  }
  // Ice starts at 3, so a 2 marks a hit it took: PowerUp, Hammer, Match and Merge. The last cell
  // gets PowerUp again, but the box above the ice takes it.
  EXPECT_EQ(left, "23222333");
}

TEST_F(ObstacleTest, AGnomeIsFreedWithItsLastIceAndClearsItsSquares) {
  Play("goal gnome 2 biscuit 9 / grid / r+biscuit2+gnome:3x1h bomb g+biscuit");
  HitAndRest(2, 0, Match);
  HitAndRest(0, 0, Match);
  // The ice in column 2 is gone and counts as one biscuit; the double ice in column 0 only lost a
  // layer and still holds the gnome.
  EXPECT_EQ(std::pair(Collected(TargetType::Gnome), Collected(TargetType::Biscuit)), std::pair(0, 1));

  HitAndRest(0, 0, Match);
  EXPECT_EQ(std::pair(Collected(TargetType::Gnome), Collected(TargetType::Biscuit)), std::pair(1, 2));
  // Freeing the gnome leaves no colours on its squares, but the bomb in the middle stays.
  EXPECT_EQ(Board(), "_ bomb _");
  EXPECT_TRUE(GnomeManager::Instance->GetGnomes().empty());
  EXPECT_EQ(Count(ObstacleType::Biscuit1), 0);
}

TEST_F(ObstacleTest, AGnomeIsDrawnOnlyWhileSomeOfItShowsAndFliesEvenWhenCovered) {
  Play("goal gnome 2 / grid / box2+gnome:2x1h box3 . biscuit2+gnome:2x1h box . biscuit");
  const auto isDrawn = [](int col) {
    return GnomeManager::Instance->GetGnomes().at(GnomeManager::Instance->GetGnome(At(col, 0)))->IsActive();
  };
  // Boxes hide the first gnome; the second lies under double ice and a box. Thinning that ice to
  // one layer is enough to show it.
  EXPECT_FALSE(isDrawn(0) || isDrawn(3));
  HitAndRest(3, 0);
  EXPECT_TRUE(isDrawn(3));
  HitAndRest(6, 0);
  // The broken biscuit belongs to neither gnome. The second still has ice in column 3, so the one
  // collected is the first, which has none and leaves from under its boxes.
  EXPECT_EQ(Collected(TargetType::Gnome), 1);
}

}  // namespace
}  // namespace Match3
