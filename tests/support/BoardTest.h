#pragma once

#include "economy/inventory/InventoryManager.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/level/LevelData.h"
#include "tests/support/GameTest.h"

// Plays a level written as text (docs/LEVELS.md) in the real match-3 scene, without drawing.
//
//   Play(R"(goal box 1
//           grid
//             g  r  box1
//             r  g  r)");
//   Swipe(1, 1, 1, 0);  // column and row, from the bottom left
//   Rest();
//   EXPECT_EQ(Board(), Grid("_ _ _ / g g _"));
//
// A text without settings may leave out "grid", and " / " may stand for a line break. Nothing spawns
// unless the text says where. Unless it says otherwise there are 99 moves, and one goal that is never met.
class BoardTest : public GameTest {
 protected:
  using SquarePosition = Match3::SquarePosition;

  // Builds the level, in place of any before it, and waits until its fresh obstacles and blocks take hits.
  // A board of several areas is panned to the first.
  // Hints and the shuffle are off, so that a board without moves stays as it is: see `idleChecks`.
  void Play(std::string_view levelText);
  // The same, but not a frame passes after the level is built.
  void Build(std::string_view levelText);
  void Build(const Match3::LevelData& level);
  static Match3::LevelData Parse(std::string_view levelText);
  // Starts the game and opens the scene, if that has not been done.
  void OpenScene();
  // Starts the weekly events with the streak event running all week, its popup held back.
  void RunStreakEvent();

  static SquarePosition At(int col, int row) { return SquarePosition::New(col, row); }

  // These reach the rules at once, and no frame passes.
  void Swipe(int fromCol, int fromRow, int toCol, int toRow);
  void DoubleTap(int col, int row);
  void Hit(int col, int row, Match3::TriggerSource source, int sourceId = -1,
           Match3::DropType color = Match3::DropType::None);
  // Counts a move, as the end of a swap does.
  void CountMove();

  // Runs until nothing has been animating or locked for a while. Fails the test if that never happens.
  void Rest();

  // The board in the words of a grid, top row first, with " / " between rows: each square's drop, then its
  // obstacles, joined by "+". "." is no square, "_" an empty one and "#" part of a block. Walls, carpet and
  // gnome ice are left out.
  std::string Board() const;
  std::string Cell(int col, int row) const;
  // The same form of a grid that is laid out freely.
  static std::string Grid(std::string_view rows);

  int Collected(Match3::TargetType goal) const;
  int MovesLeft() const;

  // A score or a booster in the player's inventory.
  int Held(auto kind) { return Get<quimbrell::InventoryManager>()->GetValue(kind); }
  void Hold(auto kind, int amount) {
    const auto exchange = quimbrell::ExchangeData::Of(kind, amount);
    Get<quimbrell::InventoryManager>()->SetValue(exchange.Type, exchange.SubType, amount);
  }

  bool idleChecks = false;  // set it before Play to leave hints and the shuffle on
};
