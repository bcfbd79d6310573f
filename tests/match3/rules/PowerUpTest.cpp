/*
 * Fires power-ups alone, in pairs and by chance hits, and checks which squares they clear, what
 * they count for and what they cost. Shapes are tested on a 7 by 7 field of boxes, where an
 * emptied square marks a hit, and other rules on one-row boards whose final text is compared. The
 * later tests skip the gestures and ask the rainbow and plane consumers directly which squares
 * they would choose. Goals are mostly set higher than a test can collect, so that the level is not
 * won halfway.
 */
#include "engine/base/Text.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "match3/rules/state/StateManager.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

using enum DropType;

struct Placed {
  int col, row;
  std::string word;
};

class PowerUpTest : public BoardTest {
 protected:
  // Boxes neither fall nor match, so what is missing afterwards is exactly what was hit.
  void PlayAmongBoxes(const std::vector<Placed>& pieces, std::string_view settings = "") {
    // The settings come before the word "grid" and the rows after it, top row first, as the board
    // text expects. Any square not named in pieces gets a box.
    std::string text = fmt::format("{}\ngrid\n", settings);
    for (int row = size - 1; row >= 0; --row) {
      for (int col = 0; col < size; ++col) {
        const auto piece =
            std::ranges::find_if(pieces, [&](const Placed& p) { return p.col == col && p.row == row; });
        text += (piece == pieces.end() ? "box" : piece->word) + " ";
      }
      text += "\n";
    }
    Play(text);
  }

  // A word a row, top first: "x" for an empty square.
  std::string Footprint() const {
    std::string picture;
    for (int row = size - 1; row >= 0; --row) {
      for (int col = 0; col < size; ++col) picture += Cell(col, row) == "_" ? 'x' : '-';
      if (row > 0) picture += ' ';
    }
    return picture;
  }

  // This restarts the level that is already current, so the board has to be played first. Its
  // pieces are laid out again, now with the booster in effect.
  void UseDoublePlanes() {
    BoosterSelections boosters;
    boosters.Add(BoosterType::DoublePlanes, true);
    Get<LevelManager>()->ResetCurrentLevel(boosters);
    RunFor(3);
    HintManager::Instance->DisableHints();
  }

  int Count(std::string_view word) const {
    return std::ranges::count_if(PositionsInPlay(),
                                 [&](SquarePosition at) { return Cell(at.col, at.row) == word; });
  }

  // The side is a step such as SquarePosition::Left, added to the square to get the neighbour
  // across the wall.
  static bool HasWall(int col, int row, SquarePosition side) {
    return WallManager::Instance->IsWallBlockingBetween(At(col, row), At(col, row) + side);
  }

  static constexpr int size = 7;
};

TEST_F(PowerUpTest, EachPowerUpHitsItsOwnSquaresAndCountsForItsGoal) {
  const struct {
    std::string word;
    TargetType goal;
    std::string footprint;
  } cases[] = {
      {"bomb", TargetType::Bomb, "------- --xxx-- -xxxxx- -xxxxx- -xxxxx- --xxx-- -------"},
      {"fwh", TargetType::Firework, "------- ------- ------- xxxxxxx ------- ------- -------"},
      {"fwv", TargetType::Firework, "---x--- ---x--- ---x--- ---x--- ---x--- ---x--- ---x---"},
      {"plane", TargetType::Plane, "------- ------- ---x--- --xxx-- ---x--- ------- x------"},
      {"rainbow", TargetType::Rainbow, "------- ------- ------- ---x--- ------- ------- -------"},
  };
  for (const auto& [word, goal, footprint] : cases) {
    SCOPED_TRACE(word);
    // The candle gives the plane a goal to fly to, which is the lone x at the bottom left of its
    // footprint. The rainbow clears just its own square, because boxes have no colour to take.
    PlayAmongBoxes({{3, 3, word}, {0, 0, "candle"}},
                   fmt::format("goal candle 9 {} 9", engine::ToLower(engine::EnumName(goal))));
    DoubleTap(3, 3);
    Rest();
    EXPECT_EQ(Footprint(), footprint);
    EXPECT_EQ(Collected(goal), 1);
    EXPECT_EQ(MovesLeft(), 98);
  }
}

TEST_F(PowerUpTest, AComboHappensOnTheSquareSwipedOntoWhicheverPartnerStoodThere) {
  const struct {
    std::string one, other, footprint;
  } cases[] = {
      {"bomb", "bomb", "-xxxxx- xxxxxxx xxxxxxx xxxxxxx xxxxxxx xxxxxxx -xxxxx-"},
      {"bomb", "fwv", "--xxx-- --xxx-- xxxxxxx xxxxxxx xxxxxxx --xxx-- --xxx--"},
      {"fwh", "fwh", "--xx--- --xx--- --xx--- xxxxxxx --xx--- --xx--- --xx---"},
      {"plane", "fwh", "------- ------- ---x--- --xxx-- ---x--- ------- xxxxxxx"},
      {"plane", "fwv", "x------ x------ x--x--- x-xxx-- x--x--- x------ x------"},
      {"plane", "bomb", "------- ------- ---x--- --xxx-- xx-x--- xxx---- xxx----"},
      {"rainbow", "rainbow", "xxxxxxx xxxxxxx xxxxxxx xxxxxxx xxxxxxx xxxxxxx xxxxxxx"},
  };
  for (const auto& [one, other, footprint] : cases) {
    // Both orders must give the same footprint, centred on (3, 3) where the swipe ends. The plane
    // combos also carry their partner's effect to the candle at (0, 0): with a bomb, that is the
    // part of its blast that fits into the corner.
    for (const auto& [swiped, met] : {std::pair(one, other), std::pair(other, one)}) {
      SCOPED_TRACE(swiped + " onto " + met);
      PlayAmongBoxes({{2, 3, swiped}, {3, 3, met}, {0, 0, "candle"}}, "goal candle 9 any-power-up 9");
      Swipe(2, 3, 3, 3);
      Rest();
      EXPECT_EQ(Footprint(), footprint);
      EXPECT_EQ(Collected(TargetType::AnyPowerUp), 2);
      EXPECT_EQ(MovesLeft(), 98);
    }
  }
}

TEST_F(PowerUpTest, CombosAtTheEdgeCompleteThoughSomeOfTheirLinesAreOffTheBoard) {
  Play("g / b / fwh / bomb");
  Swipe(0, 1, 0, 0);
  Rest();
  EXPECT_EQ(Board(), Grid("_ / _ / _ / _"));

  // The drop outside the lines falls only if the last run reports back.
  Play("y y r / g b g / b r b / fwv bomb . / . . _");
  // The combo at (0, 1) clears rows 0 to 2 and columns 0 and 1. The pieces at (2, 3) and (2, 4)
  // are outside those lines but stand above the emptied (2, 2), so the top square empties once
  // they fall.
  Swipe(1, 1, 0, 1);
  Rest();
  EXPECT_EQ(Cell(2, 4), "_");

  PlayAmongBoxes({{0, 1, "fwv"}, {0, 0, "fwv"}});
  Swipe(0, 1, 0, 0);
  Rest();
  // Two fireworks clear one line along the swipe and one across it through each of their squares:
  // here column 0 with rows 0 and 1.
  EXPECT_EQ(Footprint(), "x------ x------ x------ x------ x------ xxxxxxx xxxxxxx");
}

TEST_F(PowerUpTest, TwoPlanesMakeThreeAndTheBoosterAddsMoreEachWithItsOwnTarget) {
  const struct {
    std::string partner;
    bool hasBooster;
    int candlesHit;
  } cases[] = {{"plane", false, 3}, {"plane", true, 5}, {"box", false, 1}, {"box", true, 2}};
  // The booster adds one target for each plane used, so a pair goes from three to five and a
  // single plane from one to two. The seven candles are enough for every plane to find its own.
  for (const auto& [partner, hasBooster, candlesHit] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", partner, hasBooster));
    std::vector<Placed> pieces{{2, 3, partner}, {3, 3, "plane"}};
    for (int col = 0; col < size; ++col) pieces.push_back({col, 6, "candle"});
    PlayAmongBoxes(pieces, "goal candle 9");
    if (hasBooster) UseDoublePlanes();
    partner == "plane" ? Swipe(2, 3, 3, 3) : DoubleTap(3, 3);
    Rest();
    EXPECT_EQ(Collected(TargetType::Candle), candlesHit);
    // The square at (4, 2) is diagonal to the plane, outside the cross a single plane clears but
    // inside the blast of a pair.
    EXPECT_EQ(Cell(4, 2) == "_", partner == "plane");
    // Targets chosen by planes in flight have to be given up on landing, or the record of them
    // would outlive the planes.
    EXPECT_FALSE(PowerUpManager::Instance->planeConsumer.IsAnyTargetSelected());
  }
}

TEST_F(PowerUpTest, ABlastFiresThePowerUpsItMeetsUnlessTheyAreCoveredOrStillAppearing) {
  PlayAmongBoxes({{0, 3, "fwh"}, {2, 3, "fwv"}, {4, 3, "fwv+chain2"}, {6, 3, "fwv"}});
  // The merge lock makes the piece count as still appearing. It then refuses the double tap
  // without costing a move, and stays in place when the rocket passes over it.
  PowerUpManager::Instance->SetMergeLock(At(6, 3));
  DoubleTap(6, 3);
  EXPECT_EQ(MovesLeft(), 99);
  DoubleTap(0, 3);
  Rest();
  EXPECT_EQ(Footprint(), "--x---- --x---- --x---- xxxx-x- --x---- --x---- --x----");
}

TEST_F(PowerUpTest, APartnerFiredDuringTheComboSwapLeavesTheOtherToFireAlone) {
  PlayAmongBoxes({{2, 3, "fwv"}, {3, 3, "fwv"}}, "goal firework 9");
  Swipe(2, 3, 3, 3);
  // This hits one partner while the swap is still under way. A combo would also have cleared row
  // 3, but here each fires its own column, and both still count for the goal while the swipe costs
  // one move.
  PowerUpManager::Instance->TriggerByPlane(IdGenerator::GetNewId(), At(3, 3), false);
  Rest();
  EXPECT_EQ(Footprint(), "--xx--- --xx--- --xx--- --xx--- --xx--- --xx--- --xx---");
  EXPECT_EQ(Collected(TargetType::Firework), 2);
  EXPECT_EQ(MovesLeft(), 98);
}

TEST_F(PowerUpTest, ARocketBreaksWallsAndSparesTeacupsUntilACoconutStopsIt) {
  // To the left, the rocket breaks the wall, passes the cup and takes the box. To the right, it
  // breaks a wall, takes the red and stops at the coconut, which loses one layer and keeps the
  // wall and box behind it untouched.
  Play("box cup+wall-right fwh+wall-right r coconut2+wall-right box");
  DoubleTap(2, 0);
  Rest();
  EXPECT_EQ(Board(), "_ cup _ _ coconut1 box1");
  EXPECT_FALSE(HasWall(2, 0, SquarePosition::Left));
  EXPECT_FALSE(HasWall(2, 0, SquarePosition::Right));
  EXPECT_TRUE(HasWall(4, 0, SquarePosition::Right));
}

TEST_F(PowerUpTest, CarpetTravelsFromWhereAnEffectPicksItUp) {
  // A rocket picks carpet up on its way and lays it from there on, so carpet on column 3 reaches
  // columns 3 and 4. A bomb spreads only what lies under itself: from column 3 it covers columns 1
  // to 4, but carpet on column 2 goes nowhere. A plane takes it to its cross and to its target.
  const std::pair<std::string, std::string> cases[] = {
      {"r b fwh+carpet g y", "#####"},     {"r b fwh g+carpet y", "---##"},
      {"r b g bomb+carpet y", "-####"},    {"r b g+carpet bomb y", "--#--"},
      {"r b rainbow+carpet g r", "#-#-#"}, {"o r b plane+carpet y", "#-###"},
  };
  for (const auto& [row, expected] : cases) {
    SCOPED_TRACE(row);
    Play(row);
    DoubleTap(PowerUpManager::IsPowerUp(At(2, 0)) ? 2 : 3, 0);
    Rest();
    std::string carpet;
    for (const SquarePosition at : PositionsInPlay())
      carpet += CarpetManager::Instance->HasCarpet(at) ? '#' : '-';
    EXPECT_EQ(carpet, expected);
  }
}

TEST_F(PowerUpTest, WallsShieldNeighboursOnlyFromTheHitsOfDrops) {
  Play("box r+wall-left box");
  // A hit that comes from drops does not cross the wall, so the left box survives. The same call
  // from a power-up reaches it. The red in the middle stays both times, since just its neighbours
  // are triggered.
  TriggerRouter::TriggerAround(At(1, 0), TriggerSource::Neighbor, Color1);
  Rest();
  EXPECT_EQ(Board(), "box1 r _");
  TriggerRouter::TriggerAround(At(1, 0), TriggerSource::PowerUp);
  Rest();
  EXPECT_EQ(Board(), "_ r _");
}

TEST_F(PowerUpTest, ARainbowTakesTheSwappedColorOrElseTheFirstOfTheMostCommon) {
  constexpr char level[] = "goal r 9 b 9 \n grid \n rainbow b g r g r b+chain g r+box";
  Play(level);
  // Red and green have three drops each, but the swapped blue decides. The chained blue loses its
  // chain and stays, so one blue is collected, not two.
  Swipe(0, 0, 1, 0);
  RunFor(1);
  EXPECT_TRUE(StateManager::Instance->IsUserActionsLocked());
  Rest();
  EXPECT_EQ(Board(), "_ _ g r g r b g r+box1");
  EXPECT_EQ(Collected(TargetType::Color2), 1);
  EXPECT_FALSE(StateManager::Instance->IsUserActionsLocked());

  Play("rainbow b r b r g cup cup cup");
  // With no swap to name a colour, blue and red tie at two and blue stands first. The three cups
  // do not count as a colour.
  DoubleTap(0, 0);
  Rest();
  EXPECT_EQ(Board(), "_ _ r _ r g cup cup cup");
}

TEST_F(PowerUpTest, ARainbowComboTurnsAColorIntoItsPartnerAndFiresThemAll) {
  for (const auto& [partner, goal] :
       {std::pair("bomb", TargetType::Bomb), {"fwv", TargetType::Firework}, {"plane", TargetType::Plane}}) {
    SCOPED_TRACE(partner);
    PlayAmongBoxes({{2, 3, "rainbow"}, {3, 3, partner}, {0, 0, "r"}, {6, 0, "r"}, {0, 6, "r"}},
                   fmt::format("goal {} 9 rainbow 9", engine::ToLower(engine::EnumName(goal))));
    Swipe(2, 3, 3, 3);
    Rest();
    EXPECT_EQ(Count("r"), 0);
    // The partner itself counts once, and so does each of the three reds that were turned into
    // copies of it.
    EXPECT_EQ(Collected(goal), 1 + 3);
    EXPECT_EQ(Collected(TargetType::Rainbow), 1);
  }
}

TEST_F(PowerUpTest, ARainbowComboWithNothingToTakeRefillsBothItsSquares) {
  // There is no coloured drop here for the combo to convert. Both pieces must still go and release
  // their squares, or the cups above could not fall into them.
  Play("cup cup+wall-left / rainbow bomb");
  Swipe(0, 0, 1, 0);
  Rest();
  EXPECT_EQ(Board(), Grid("_ _ / cup cup"));
}

TEST_F(PowerUpTest, ACombosColorIsUsuallyTheSecondMostCommonAndSparesTheGoals) {
  // Of 1000 draws, those that take a colour of that many drops.
  const auto draws = [](DropType partner, std::size_t drops) {
    int count = 0;
    for (int i = 0; i < 1000; ++i)
      count += RainbowConsumer::GetRainbowTriggerPositions(partner, true, true).size() == drops;
    return count;
  };
  Play("goal r 9 \n grid \n r b r b r b r g y g");
  // Red has four drops, blue three, green two and yellow one. Without a partner, red is taken
  // every time although it is a goal. With a partner red is left out, and the leading blue comes
  // up in about 30 percent of draws for a bomb and 20 for a firework; a plane takes the runner-up
  // green in about 90. The margin of 50 is over three standard deviations, so chance alone rarely
  // fails it.
  EXPECT_EQ(draws(None, 4), 1000);
  EXPECT_EQ(draws(Bomb, 4), 0);
  EXPECT_NEAR(draws(Bomb, 3), 300, 50);
  EXPECT_NEAR(draws(FireworkVertical, 3), 200, 50);
  EXPECT_NEAR(draws(Plane, 2), 900, 50);

  Play("goal r 9 b 9 \n grid \n r b r");
  // When every colour on the board is a goal, none can be spared, and the same odds apply to all:
  // red, with two drops, leads and gets about 30 percent.
  EXPECT_NEAR(draws(Bomb, 2), 300, 50);

  // Blue ties with red for second place when green overtakes red, and keeps it.
  Play("r b r b g cup g cup g");
  int blue = 0;
  for (int i = 0; i < 1000; ++i)
    blue += RainbowConsumer::GetRainbowTriggerPositions(Plane, true, true) == Positions{At(1, 0), At(3, 0)};
  EXPECT_NEAR(blue, 900, 50);
}

TEST_F(PowerUpTest, ARainbowWaitsWhileActionsAreLockedAndTakesNothingOnceTheLevelIsWon) {
  Play("rainbow r b r");
  StateManager::Instance->LockUserActions();
  EXPECT_FALSE(PowerUpManager::Instance->UsePowerUp(At(0, 0)));
  // The lock is still held at this point, so it is the finished state that lets the rainbow go,
  // and it clears just its own square.
  StateManager::Instance->state = BoardState::Complete;
  EXPECT_TRUE(PowerUpManager::Instance->UsePowerUp(At(0, 0)));
  Rest();
  EXPECT_EQ(Board(), "_ r b r");
}

TEST_F(PowerUpTest, APlaneScoresSquaresByWhatTheyDoForTheGoals) {
  const struct {
    std::string goals, grid;
    std::vector<int> scores;  // of the bottom row
    bool hasCarpet = false;
  } cases[] = {
      {"r 5", "r b _ bomb cup", {1100, 11, 0, 0, 0}},
      {"box 5 firework 5", "box2 r+chain2 fwv bomb", {7300, 161, 1800, 0}},
      {"any-power-up 5", "rainbow piggybank chest1 chest2", {1800, 100000, 100000, 0}},
      {"icecreamspecial 5", "icecreamspecial2 honey6 breadstersingle", {30000, 50, 0}},
      {"cup 5", "cup cup . r / cup+chain _ cup cup / r box r .", {55013, 55075, 55012}},
      {"biscuit 5", "r+biscuit2 bomb+biscuit+gnome:2x1h r+biscuit", {3011, 46500, 48111}},
      {"y 5", "cloth:1x1,r,5 r r+chain", {0, 110000, 162}},
      {"cupcake 5", "cupcake:2 # / # #", {60000, 60000}},
      {"smoothie 5", "smoothie:r,b,_ # #", {0, 1003, 0}},
      {"carpet 5", "r r+carpet box r+chain", {35011, 11, 74, 35162}, true},
      {"carpet 5", "r", {11}},
  };
  // Scores add up from parts. In the cup case a plain red is worth 11 and a box 74; holding up
  // cups adds 55000 and one more for each cup above, so a red under two cups gets 55013 and the
  // box under one gets 55075. A plane with carpet adds 35000 for a square that has none yet, which
  // turns 11 into 35011.
  for (const auto& [goals, grid, scores, hasCarpet] : cases) {
    SCOPED_TRACE(grid);
    Build(fmt::format("goal {}\ngrid\n{}", goals, grid));
    std::vector<int> actual;
    for (int col = 0; col < std::ssize(scores); ++col)
      actual.push_back(PlaneConsumer::GetTargetScoreForSquare(*At(col, 0).Square(), hasCarpet));
    EXPECT_EQ(actual, scores);
  }
}

TEST_F(PowerUpTest, APlaneAimsAtABlocksMainSquareButNeverAtABusyOne) {
  const PlaneConsumer planes;
  Build("goal pie 1 \n grid \n pie:2 # r / # # plane");
  // The pie covers columns 0 and 1 in both rows, and its main square is the top left one. Once
  // that is locked the plane settles for the red instead of another part of the pie.
  EXPECT_EQ(planes.GetTargetForPlane(At(2, 0)), At(0, 1));
  BoardManager::Instance->LockSquare(At(0, 1), "Busy");
  EXPECT_EQ(planes.GetTargetForPlane(At(2, 0)), At(2, 1));

  // With nothing else on the board, the plane's own square is the answer.
  Build("plane .");
  EXPECT_EQ(planes.GetTargetForPlane(At(0, 0)), At(0, 0));
}

TEST_F(PowerUpTest, TheWalkForTeacupsFollowsPortalsAndEndsWhereTheyCircle) {
  // Going up from (0, 0), the walk meets a cup, passes through portal a to (2, 0), meets the
  // second cup and comes back through portal b to where it began. It has to stop there, or it
  // would count the same two cups forever.
  Build("cup+out:a . cup+out:b / r+in:b . r+in:a");
  EXPECT_EQ(PlaneConsumer::SearchCookie(At(0, 0)), 2);
}

}  // namespace
}  // namespace Match3
