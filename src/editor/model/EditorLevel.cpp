/*
 * Turns a level record into the state of the editor and back. GenerateBoard sets up the grid,
 * paints the records onto it and fills the panels; GenerateLevel refreshes the board and collects
 * the same parts again. ExpandLevelData works on the record alone, before GenerateBoard, which
 * must then be told of the ring so that tutorials and board areas still match the squares.
 */
#include "editor/model/EditorLevel.h"

#include <limits>

#include "engine/base/Time.h"

namespace Match3Editor {

using namespace Match3;

namespace LevelConversion {

namespace {

// An absent position stays absent.
void Shift(std::optional<TutorialPositionData>& position, glm::ivec2 by) {
  if (position) position->x -= by.x, position->y -= by.y;
}

// Further out by that many squares, and no further than the largest number, for a record that no grid holds.
void Out(int& value, int by = 1) {
  constexpr int largest = std::numeric_limits<int>::max();
  // Compares before adding, since the sum could overflow: with by = 2, a value of largest - 1
  // becomes largest. This relies on by not being negative.
  value = value > largest - by ? largest : value + by;
}

}  // namespace

bool GenerateBoard(EditorLevel& editor, const LevelData& level, int ring) {
  const double start = engine::Time::Realtime();
  // Comes before the board is touched, so a refusal leaves the editor as it was. With a ring of 1
  // the limit is 102, which lets a level of 100 squares a side through after ExpandLevelData.
  if (std::min(level.width, level.height) < 0 ||
      std::max(level.width, level.height) > LargestSide + 2 * ring) {
    engine::Log::Warning(
        fmt::format("The level is {} by {}; the editor shows boards of {} squares a side at most.",
                    level.width, level.height, LargestSide));
    return false;
  }
  editor.board.InitBoard(level.width, level.height);
  editor.targets.Limit = level.moveLimit;
  editor.targets.BoosterActivationMove = level.activateBoostersAt;
  editor.targets.SetTargets(level.targets);
  editor.dropSets.SetDropSet(level.dropSet);
  editor.backgroundId = level.backgroundId;
  editor.disabledBoosters.SetValues(level.disabledBoosterTypes);
  // Squares go first: SetSquares destroys the items of empty squares, and would take gnomes,
  // blocks, portals or cloths with them if those were already placed.
  editor.board.SetSquares(level.squares);
  editor.board.SetGnomes(level.gnomes);
  editor.board.SetBlocks(level.blocks);
  editor.board.SetPortals(level.portals);
  editor.board.SetTableCloths(level.tableCloths);
  editor.board.LateRefresh();
  // Without a Base square the offsets may lie outside the level, and then nothing is moved.
  // Otherwise the ring is taken off, because ExpandLevelData moves squares but not tutorials and
  // areas. With offSetX at 3 and a ring of 1, a tutorial at x = 5 moves by 2 to 3; its square, now
  // in grid column 6, is also written as 6 - 3 = 3.
  const glm::ivec2 trimmed = Board::offSetX < level.width && Board::offSetY < level.height
                                 ? glm::ivec2(Board::offSetX - ring, Board::offSetY - ring)
                                 : glm::ivec2(0);
  editor.tutorials = level.tutorials;
  std::vector<BoardAreaData> areas = level.boardAreas;
  if (trimmed != glm::ivec2(0)) {
    for (TutorialData& tutorial : editor.tutorials) {
      for (TutorialPositionData& position : tutorial.positions)
        position.x -= trimmed.x, position.y -= trimmed.y;
      Shift(tutorial.primaryPosition, trimmed);
      Shift(tutorial.secondaryPosition, trimmed);
      Shift(tutorial.arrowPosition, trimmed);
    }
    for (BoardAreaData& area : areas) {
      area.startX -= trimmed.x, area.endX -= trimmed.x;
      area.startY -= trimmed.y, area.endY -= trimmed.y;
    }
  }
  editor.tutorialMaxLevel = level.tutorialMaxLevel;
  editor.palette.SetLimitData(level.limitData);
  editor.boardAreas.SetData(areas);
  engine::Log::Info(fmt::format("Board generated in {} seconds.", engine::Time::Realtime() - start));
  return true;
}

LevelData GenerateLevel(EditorLevel& editor) {
  const double start = engine::Time::Realtime();
  Board& board = editor.board;
  // Runs before the data size is read, as that size bounds the walks that gather the records
  // below.
  board.LateRefresh();
  LevelData level;
  level.width = board.GetDataWidth();
  level.height = board.GetDataHeight();
  level.moveLimit = editor.targets.Limit;
  level.activateBoostersAt = editor.targets.BoosterActivationMove;
  level.targets = editor.targets.GetTargets();
  level.dropSet = editor.dropSets.GetDropSet();
  level.backgroundId = editor.backgroundId;
  level.disabledBoosterTypes = editor.disabledBoosters.GetValues();
  Board::SquaresAndGnomes lists = board.GetSquaresAndGnomes(level.width, level.height);
  level.squares = std::move(lists.squares);
  level.gnomes = std::move(lists.gnomes);
  level.blocks = std::move(lists.blocks);
  level.portals = board.GetPortals(level.width, level.height);
  level.tableCloths = board.GetTableCloths(level.width, level.height);
  level.limitData = editor.palette.GetLimitData();
  level.tutorials = editor.tutorials;
  level.tutorialMaxLevel = editor.tutorialMaxLevel;
  level.boardAreas = editor.boardAreas.GetData();
  engine::Log::Info(fmt::format("Leveldata generated in {} seconds.", engine::Time::Realtime() - start));
  return level;
}

LevelData ExpandLevelData(LevelData level) {
  Out(level.width, 2);
  Out(level.height, 2);
  // Moving each record by one square frees column 0 and row 0; the 2 added to the sides leaves
  // room for the far edges too.
  for (SquareData& square : level.squares) Out(square.x), Out(square.y);
  for (GnomeData& gnome : level.gnomes) Out(gnome.x), Out(gnome.y);
  for (BlockData& block : level.blocks) Out(block.x), Out(block.y);
  for (PortalData& portal : level.portals)
    Out(portal.inX), Out(portal.inY), Out(portal.outX), Out(portal.outY);
  for (TableClothData& cloth : level.tableCloths)
    Out(cloth.primaryX), Out(cloth.primaryY), Out(cloth.secondaryX), Out(cloth.secondaryY);
  // GenerateBoard refuses a level larger than the editor shows, so it gets no ring: one around a record of
  // a billion squares a side, as a damaged preference or a content server may hand over, would never end.
  if (std::max(level.width, level.height) > LargestSide + 2) return level;
  for (int x = 0; x < level.width; ++x) {
    for (int y = 0; y < level.height; ++y) {
      // Only the outermost cells get a record, with the default, empty type: a 9 by 9 level grows
      // to 11 by 11 and gains 121 - 81 = 40 squares.
      if (x == 0 || y == 0 || x == level.width - 1 || y == level.height - 1)
        level.squares.push_back({.x = x, .y = y});
    }
  }
  return level;
}

// Each cell gets a Base square, 25 records for 5 by 5, and the single target asks for 15 of Color1
// in 15 moves. A size of 0 gives no squares.
LevelData NewLevelData(int width, int height) {
  LevelData level{.width = width, .height = height, .dropSet = DropSet::DefaultSet(), .moveLimit = 15};
  level.targets = {{.type = TargetType::Color1, .goal = 15}};
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y)
      level.squares.push_back({.x = x, .y = y, .squareType = SquareType::Base});
  }
  return level;
}

}  // namespace LevelConversion

}  // namespace Match3Editor
