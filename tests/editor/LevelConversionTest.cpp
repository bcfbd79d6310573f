/*
 * Takes levels through the editor and back and checks what is kept, changed or refused on the way.
 * GenerateBoard fills an EditorLevel from LevelData, tests paint its squares with the palette's
 * tools, and GenerateLevel reads the board back into LevelData, which TargetValidationService can
 * then judge against the same board. RoundTrip joins the two conversions with a ring of one square
 * around the level, and Canonical gives both sides one order before they are compared. Board's
 * offsets and Square's mouse flag are static and outlive an editor, so tests read or set them
 * right where they need them.
 */
#include <gmock/gmock.h>

#include "editor/model/EditorLevel.h"
#include "editor/model/TargetValidationService.h"
#include "engine/storage/File.h"
#include "match3/model/level/LevelText.h"

namespace Match3Editor {
namespace {

using namespace Match3;
using engine::Json;
namespace fs = std::filesystem;

// The levels are found from the running binary, not from the working directory. The first
// parent_path takes off the file name and the other three climb three folders: /r/a/b/c/test gives
// /r/content/levels. Moving the binary to another depth breaks this.
fs::path LevelFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path().parent_path() /
         "content/levels";
}

LevelData Parse(std::string_view text) { return LevelText::Parse(text).data; }

// The palette's tool of that name.
ToolData ToolNamed(const EditorLevel& editor, std::string_view name) {
  // The name must be one that the palette holds, since the entry found is dereferenced straight
  // away.
  return std::ranges::find(editor.palette.entries, name, [](const PaletteEntry& e) { return e.tool.Name; })
      ->tool;
}

// A level as the game reads it, in an order that neither side decides: Base squares by place, each with
// its obstacles sorted, and lists sorted where their order does not matter.
// A level whose first Base column or row lies further in is moved to the corner, as the editor builds it.
LevelData ToCorner(LevelData level) {
  // The smallest values start past the board and the largest before it, so the first Base square
  // replaces all four. Base squares at x 2 to 4 give minX 2 and maxX 4, hence a width of 3, and x
  // 2 becomes 0.
  int minX = level.width, minY = level.height, maxX = -1, maxY = -1;
  for (const SquareData& square : level.squares) {
    if (square.squareType != SquareType::Base) continue;
    minX = std::min(minX, square.x), minY = std::min(minY, square.y);
    maxX = std::max(maxX, square.x), maxY = std::max(maxY, square.y);
  }
  // Everything that holds a place must go through this one shift. A list left out would keep its
  // old coordinates and differ from what the editor writes for any level that does not start in
  // the corner.
  const auto move = [&](int& x, int& y) { x -= minX, y -= minY; };
  for (SquareData& square : level.squares) move(square.x, square.y);
  for (GnomeData& gnome : level.gnomes) move(gnome.x, gnome.y);
  for (BlockData& block : level.blocks) move(block.x, block.y);
  for (PortalData& portal : level.portals) move(portal.inX, portal.inY), move(portal.outX, portal.outY);
  for (TableClothData& cloth : level.tableCloths)
    move(cloth.primaryX, cloth.primaryY), move(cloth.secondaryX, cloth.secondaryY);
  for (BoardAreaData& area : level.boardAreas) move(area.startX, area.startY), move(area.endX, area.endY);
  for (TutorialData& tutorial : level.tutorials) {
    for (TutorialPositionData& position : tutorial.positions) move(position.x, position.y);
    // These three positions may be unset, and an unset one stays so.
    for (auto* position : {&tutorial.primaryPosition, &tutorial.secondaryPosition, &tutorial.arrowPosition})
      if (*position) move((*position)->x, (*position)->y);
  }
  level.width = maxX - minX + 1;
  level.height = maxY - minY + 1;
  return level;
}

// Builds the form that is compared. Only differences without meaning may be levelled out here,
// because whatever this drops or sorts is no longer checked by the tests that use it.
Json Canonical(const LevelData& original) {
  const LevelData level = ToCorner(original);
  Json json = engine::ToTree(level);
  std::vector<Json> squares;
  for (Json square : json["squares"]) {
    // The editor writes Base squares only, so the others must not count as lost.
    if (square["squareType"] != int(SquareType::Base)) continue;
    std::vector<int> obstacles;
    for (const Json& obstacle : square["obstacles"]) obstacles.push_back(obstacle["obstacleType"]);
    std::ranges::sort(obstacles);
    square["obstacles"] = obstacles;
    // A pattern on a square that does not spawn has no effect on the comparison; the spawn flag
    // itself is still compared.
    if (!square["spawn"].get<bool>()) square.erase("spawnPattern");
    squares.push_back(square);
  }
  // Orders by x first and then by y, so (0, 2) comes before (1, 0). Squares, gnomes and blocks all
  // carry x and y and share it.
  const auto byPlace = [](const Json& a, const Json& b) {
    return std::pair(a["x"].get<int>(), a["y"].get<int>()) < std::pair(b["x"].get<int>(), b["y"].get<int>());
  };
  std::ranges::sort(squares, byPlace);
  json["squares"] = squares;
  for (const char* list : {"gnomes", "blocks"}) {
    std::vector<Json> items(json[list].begin(), json[list].end());
    std::ranges::sort(items, byPlace);
    json[list] = items;
  }
  for (Json& block : json["blocks"]) {
    if (block["blockType"] != int(BlockType::IceCreamMachineBlock)) continue;
    // An ice-cream machine without second amounts is taken as equal to one with the single amount
    // 0.
    if (block["secondaryItemsAmount"].empty()) block["secondaryItemsAmount"] = {0};
  }
  std::vector<Json> portals(json["portals"].begin(), json["portals"].end());
  // The order of the dumped text has no meaning of its own; it only has to come out the same for
  // both sides.
  std::ranges::sort(portals, [](const Json& a, const Json& b) { return a.dump() < b.dump(); });
  json["portals"] = portals;
  std::map<int, float> weights;
  // Each colour starts at weight 0, so a colour listed with probability 0 equals one that is not
  // listed, and the order of the list no longer matters.
  for (int colour = 1; colour <= 6; ++colour) weights[colour] = 0;
  for (std::size_t i = 0; i < level.dropSet.dropTypes.size(); ++i)
    weights[int(level.dropSet.dropTypes[i])] = level.dropSet.dropProbabilities[i];
  json["dropSet"] = weights;
  std::vector<int> disabled(json["disabledBoosterTypes"].begin(), json["disabledBoosterTypes"].end());
  std::ranges::sort(disabled);
  json["disabledBoosterTypes"] = disabled;
  return json;
}

// The 1 given to GenerateBoard must match the ring that ExpandLevelData adds: it moves everything
// by one and makes a 9 by 9 level 11 by 11. GenerateLevel cuts the result back to the Base
// squares, so the ring does not show in what is returned.
LevelData RoundTrip(EditorLevel& editor, const LevelData& level) {
  LevelConversion::GenerateBoard(editor, LevelConversion::ExpandLevelData(level), 1);
  return LevelConversion::GenerateLevel(editor);
}

TEST(LevelConversion, EveryShippedLevelSurvivesTheEditor) {
  int levels = 0;
  std::size_t longestPattern = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(LevelFolder())) {
    if (file.path().extension() != ".level") continue;
    ++levels;
    const LevelData level = Parse(engine::File::Read(file.path()));
    for (const SquareData& square : level.squares)
      longestPattern = std::max(longestPattern, square.spawnPattern.patternItems.size());
    for (const BlockData& block : level.blocks)
      longestPattern = std::max(longestPattern, block.spawnPatternData.patternItems.size());
    // A shipped level with more goals or areas than the panels have rows could not be shown whole,
    // so such a level fails here by its file name.
    EXPECT_LE(level.targets.size(), std::size_t(TargetArea::RowCount)) << file.path();
    EXPECT_LE(level.boardAreas.size(), std::size_t(MultiBoardPanel::RowCount)) << file.path();

    EditorLevel editor;
    const LevelData built = RoundTrip(editor, level);
    const Json want = Canonical(level), have = Canonical(built);
    // Comparing key by key lets a failure name the part of the level that changed instead of
    // printing two whole levels.
    for (const auto& [key, value] : want.items()) {
      EXPECT_EQ(have[key], value) << file.path().filename() << " " << key;
    }
    // Built again, nothing moves.
    EditorLevel again;
    // The plain JSON is compared here, not the canonical form: after one trip the lists are
    // already in the editor's own order, so a second trip must repeat them exactly.
    EXPECT_EQ(engine::ToJson(RoundTrip(again, built)), engine::ToJson(built)) << file.path().filename();
  }
  // Without a lower bound, a wrong or empty folder would let the loop pass without checking
  // anything.
  EXPECT_GE(levels, 60);
  EXPECT_LE(longestPattern, std::size_t(SpawnPattern::SlotCount));
}

// A level's file may hold more board areas than the editor's panel has rows: saved again, it keeps them all,
// in their order.
TEST(LevelConversion, BoardAreasBeyondThePanelsRowsAreSavedAgain) {
  LevelData level = LevelConversion::NewLevelData(9, 9);
  // Running up to and including RowCount makes one area more than the panel has rows. The
  // separated flag alternates, so that areas that changed places would show.
  for (int i = 0; i <= MultiBoardPanel::RowCount; ++i) {
    level.boardAreas.push_back(
        {.index = i + 1, .startX = 0, .startY = i, .endX = 8, .endY = i, .isSeparated = i % 2 == 1});
  }
  EditorLevel editor;
  const LevelData built = RoundTrip(editor, level);
  EXPECT_EQ(engine::ToJson(built.boardAreas), engine::ToJson(level.boardAreas));
  EditorLevel again;
  EXPECT_EQ(engine::ToJson(RoundTrip(again, built).boardAreas), engine::ToJson(level.boardAreas));
}

// What no shipped level holds: the three markers that spare a square.
TEST(LevelConversion, TheMarkersThatSpareASquareSurvive) {
  const LevelData level = Parse(R"(goal r 10
    spawn top
    grid
    ?+noshuffle  ?+nojam  ?+nomachine  ?+noshuffle+nojam+nomachine
    ?            ?        ?            ?)");
  EditorLevel editor;
  const LevelData built = RoundTrip(editor, level);
  EXPECT_EQ(Canonical(built), Canonical(level));
  // Index 7 is the last of the eight squares, the right end of the upper row, which carries all
  // three markers at once. It also spawns, so the markers do not push out the spawner.
  EXPECT_TRUE(built.squares.at(7).disableShuffle && built.squares.at(7).disableJamSpread &&
              built.squares.at(7).disableIceCreamMachine);
  EXPECT_TRUE(built.squares.at(7).spawn);
}

TEST(LevelConversion, ANewLevelIsAFullBoardOfEmptySquaresWithOneGoal) {
  EditorLevel editor;
  // No ring is asked for here, so the board is exactly 9 by 9 and gives 81 squares.
  LevelConversion::GenerateBoard(editor, LevelConversion::NewLevelData(9, 9));
  const LevelData level = LevelConversion::GenerateLevel(editor);
  EXPECT_EQ(level.width, 9);
  EXPECT_EQ(level.height, 9);
  ASSERT_EQ(level.squares.size(), 81u);
  EXPECT_TRUE(std::ranges::all_of(level.squares, [](const SquareData& square) {
    return square.squareType == SquareType::Base && square.drop.dropType == DropType::None && !square.spawn;
  }));
  ASSERT_EQ(level.targets.size(), 1u);
  EXPECT_EQ(level.targets[0].type, TargetType::Color1);
  EXPECT_EQ(level.targets[0].goal, 15);
  EXPECT_EQ(level.moveLimit, 15);
  EXPECT_EQ(engine::ToJson(level.dropSet), engine::ToJson(DropSet::DefaultSet()));
}

// A spawner's pattern longer than the editor's slots keeps its later items when the level is saved again.
TEST(LevelConversion, APatternLongerThanTheSlotsIsSavedAgainWhole) {
  LevelData level = LevelConversion::NewLevelData(3, 3);
  SquareData& spawner = level.squares.at(4);  // (1, 1)
  spawner.spawn = true;
  spawner.spawnPattern.type = SpawnPatternType::Shuffle;
  // The colours run from Color1 to Color6 and start again, so an item lost or moved shows in the
  // comparison. The four items past SlotCount are the ones that the slots cannot hold, and the
  // last of them also gets an obstacle to show that its other fields are kept.
  for (int i = 0; i < SpawnPattern::SlotCount + 4; ++i)
    spawner.spawnPattern.patternItems.push_back({.dropType = DropType(int(DropType::Color1) + i % 6)});
  spawner.spawnPattern.patternItems.back().obstacleType = ObstacleType::Box1;
  EditorLevel editor;
  const LevelData built = RoundTrip(editor, level);
  const auto found = std::ranges::find_if(
      built.squares, [](const SquareData& square) { return square.x == 1 && square.y == 1; });
  ASSERT_NE(found, built.squares.end());
  EXPECT_EQ(engine::ToJson(found->spawnPattern), engine::ToJson(spawner.spawnPattern));
}

TEST(LevelConversion, TheDataBoxStartsAtTheFirstBaseSquare) {
  EditorLevel editor;
  LevelData level = LevelConversion::NewLevelData(5, 5);
  // Base squares stand only at x 2, y 1 to 3. The box is therefore 1 wide and 3 high with its
  // corner at (2, 1), and the last square, (2, 3), is saved as (0, 2).
  for (SquareData& square : level.squares)
    square.squareType = square.x == 2 && square.y >= 1 && square.y <= 3 ? SquareType::Base : SquareType::None;
  level.tableCloths = {};
  LevelConversion::GenerateBoard(editor, level);
  const LevelData built = LevelConversion::GenerateLevel(editor);
  // The offsets are static members of Board, shared by all boards, so they are read before the
  // second editor below builds its own.
  EXPECT_EQ(Board::offSetX, 2);
  EXPECT_EQ(Board::offSetY, 1);
  EXPECT_EQ(built.width, 1);
  EXPECT_EQ(built.height, 3);
  ASSERT_EQ(built.squares.size(), 3u);
  EXPECT_EQ(built.squares[2].x, 0);
  EXPECT_EQ(built.squares[2].y, 2);

  // Without any Base square the fallback box lies partly outside the grid, and is cut to it.
  EditorLevel empty;
  LevelConversion::GenerateBoard(empty, LevelData{.width = 3, .height = 3});
  const LevelData none = LevelConversion::GenerateLevel(empty);
  // The fallback box is wider than the board of 3, yet no square is written, since none of them is
  // Base.
  EXPECT_EQ(none.width, 6);
  EXPECT_TRUE(none.squares.empty());

  // A record larger than any board the game builds is refused before a square is made, ring or not.
  EXPECT_FALSE(LevelConversion::GenerateBoard(empty, LevelData{.width = 1000, .height = 1000}));
  EXPECT_FALSE(LevelConversion::GenerateBoard(empty, LevelData{.width = -3, .height = 2}));
  // With its ring this level is 102 by 3 and is still built, in the same editor that has just
  // refused two others.
  EXPECT_TRUE(LevelConversion::GenerateBoard(
      empty, LevelConversion::ExpandLevelData(LevelData{.width = 100, .height = 1}), 1));
  EXPECT_EQ(empty.board.Width(), 102);
}

// A record that a damaged preference or the content server hands over, too large for any grid, is grown
// at once and refused, and none of its numbers runs over.
TEST(LevelConversion, ARecordTooLargeForTheEditorIsGrownWithoutARing) {
  constexpr int largest = std::numeric_limits<int>::max();
  LevelData level{.width = 3000, .height = 3000};
  // An x already at the largest int cannot move by one and stays where it is, while y goes from 4
  // to 5 as usual.
  level.squares = {{.x = largest, .y = 4}};
  // Here the shift just fits: -1 becomes 0, and one below the largest int becomes the largest.
  level.portals = {{.inX = -1, .inY = largest - 1, .outX = 0, .outY = 0}};
  const LevelData grown = LevelConversion::ExpandLevelData(level);
  EXPECT_EQ(grown.width, 3002);
  EXPECT_EQ(grown.height, 3002);
  // Only the square that was there is left. A ring around 3002 by 3002 would add about twelve
  // thousand squares to a record that is refused anyway.
  ASSERT_EQ(grown.squares.size(), 1u);
  EXPECT_EQ(grown.squares[0].x, largest);
  EXPECT_EQ(grown.squares[0].y, 5);
  EXPECT_EQ(engine::ToJson(grown.portals[0]),
            engine::ToJson(PortalData{.inX = 0, .inY = largest, .outX = 1, .outY = 1}));
  EditorLevel editor;
  EXPECT_FALSE(LevelConversion::GenerateBoard(editor, grown, 1));

  // Two more rows would run past the largest int, so the height stops at that value instead of
  // turning negative.
  const LevelData tallest = LevelConversion::ExpandLevelData(LevelData{.width = 2, .height = largest - 1});
  EXPECT_EQ(tallest.height, largest);
  EXPECT_TRUE(tallest.squares.empty());
  EXPECT_FALSE(LevelConversion::GenerateBoard(editor, tallest, 1));
}

TEST(LevelConversion, PaintsLayersAndTheirChecks) {
  EditorLevel editor;
  LevelConversion::GenerateBoard(editor, LevelConversion::NewLevelData(6, 6));
  Board& board = editor.board;
  // A default tool stands for no rubber; when a square is erased further down, the rubber is
  // handed over both as the tool and as this argument.
  const ToolData noRubber;
  Square& square = *board.TryGetSquare(3, 3);
  square.UpdateLayerData(ToolNamed(editor, "Box1"), noRubber, -1);
  square.UpdateLayerData(ToolNamed(editor, "Honey1"), noRubber, -1);
  ToolData wall = ToolNamed(editor, "WallLeft");
  // The last argument is the edge: 0 left, 1 right, 2 up, 3 down, and -1 for tools that have none.
  // One WallLeft tool therefore gives WallRight with 1 and WallUp with 2.
  square.UpdateLayerData(wall, noRubber, 1);  // right
  square.UpdateLayerData(wall, noRubber, 2);  // up
  const std::vector<ObstacleData> obstacles = square.GetSquareData().obstacles;
  std::vector<ObstacleType> types;
  for (const ObstacleData& each : obstacles) types.push_back(each.obstacleType);
  // The order is not that of painting: Honey1 was painted after Box1 and still comes first.
  EXPECT_THAT(types, testing::ElementsAre(ObstacleType::Honey1, ObstacleType::Box1, ObstacleType::WallRight,
                                          ObstacleType::WallUp));
  // A left wall on the neighbour facing that right wall is refused.
  board.TryGetSquare(4, 3)->UpdateLayerData(wall, noRubber, 0);
  EXPECT_TRUE(board.TryGetSquare(4, 3)->GetSquareData().obstacles.empty());

  // A cupcake empties the drops of its other three squares first.
  for (const auto& [x, y] : {std::pair{1, 5}, {2, 5}, {1, 4}, {2, 4}})
    board.TryGetSquare(x, y)->UpdateLayerData(ToolNamed(editor, "Color2"), noRubber, -1);
  const ToolData cupcake = ToolNamed(editor, "Cupcake");
  // The cupcake is painted at its upper left square, (1, 5), and also covers (2, 5), (1, 4) and
  // (2, 4). All four held Color2, so a count of 0 below shows that none of them kept its drop.
  Square& corner = *board.TryGetSquare(1, 5);
  if (board.ValidateBlockSquares(cupcake, corner)) corner.UpdateLayerData(cupcake, noRubber, -1);
  EXPECT_EQ(corner.GetBlockData().blockType, BlockType::CupcakeBlock);
  EXPECT_EQ(board.TryGetSquare(2, 4)->GetSquareData().drop.dropType, DropType::None);
  EXPECT_EQ(board.dropCounts.GetCount(DropType::Color2), 0);
  // A smoothie at the right edge has no room.
  EXPECT_FALSE(board.ValidateBlockSquares(ToolNamed(editor, "Smoothie"), *board.TryGetSquare(5, 0)));

  // Erasing the square hides its coconut and takes it out of the count; painting it back restores both.
  Square& coconut = *board.TryGetSquare(0, 0);
  coconut.UpdateLayerData(ToolNamed(editor, "Coconut1"), noRubber, -1);
  // Coconut1 was painted, yet asking for Coconut2 gives 1: the two are counted together.
  EXPECT_EQ(board.obstacleCounts.GetCount(ObstacleType::Coconut2), 1);
  const ToolData rubber = ToolNamed(editor, "Square").GetRubber();
  coconut.UpdateLayerData(rubber, rubber, -1);
  EXPECT_EQ(board.obstacleCounts.GetCount(ObstacleType::Coconut1), 0);
  coconut.UpdateLayerData(ToolNamed(editor, "Square"), noRubber, -1);
  EXPECT_EQ(board.obstacleCounts.GetCount(ObstacleType::Coconut1), 1);
}

// A spawner's pattern goes with its square; once the square is an ice-cream machine the pattern goes with the
// machine, which without a pattern of its own brings an empty loop.
TEST(LevelConversion, APatternBelongsToTheSpawnerOrToTheIceCreamMachineOnIt) {
  EditorLevel editor;
  LevelConversion::GenerateBoard(editor, LevelConversion::NewLevelData(6, 6));
  Board& board = editor.board;
  const SpawnPatternData pattern{.type = SpawnPatternType::Shuffle,
                                 .patternItems = {{.dropType = DropType::Color3}},
                                 .isGenerator = true};
  Square& spawner = *board.TryGetSquare(2, 2);
  // The square has to be a spawner before its pattern is set, because the pattern is saved with
  // the square only through that spawner.
  spawner.UpdateLayerData(ToolNamed(editor, "Spawn"), {}, -1);
  spawner.InstantinateSpawnPatternIfNull().SetData(pattern);
  EXPECT_EQ(engine::ToJson(spawner.GetSquareData().spawnPattern), engine::ToJson(pattern));

  spawner.UpdateLayerData(ToolNamed(editor, "IceCreamMachine"), {}, -1);
  // The pattern must have one owner: once the machine has taken it, the square reports the default
  // one, or the level would hold it twice.
  EXPECT_EQ(engine::ToJson(spawner.GetSquareData().spawnPattern), engine::ToJson(SpawnPatternData()));
  const BlockData machine = spawner.GetBlockData();
  EXPECT_EQ(engine::ToJson(machine.spawnPatternData), engine::ToJson(pattern));
  // A machine that was only painted, with no amounts set, starts with the single second amount 2.
  EXPECT_THAT(machine.secondaryItemsAmount, testing::ElementsAre(2));

  // This square never was a spawner, so the machine has no pattern to take over.
  Square& plain = *board.TryGetSquare(4, 2);
  plain.UpdateLayerData(ToolNamed(editor, "IceCreamMachine"), {}, -1);
  EXPECT_EQ(engine::ToJson(plain.GetBlockData().spawnPatternData), engine::ToJson(SpawnPatternData()));
  EXPECT_EQ(plain.GetBlockData().spawnPatternData.type, SpawnPatternType::Loop);
  // Other blocks carry neither a pattern nor second amounts.
  Square& cupcake = *board.TryGetSquare(0, 5);
  cupcake.UpdateLayerData(ToolNamed(editor, "Cupcake"), {}, -1);
  EXPECT_TRUE(cupcake.GetBlockData().secondaryItemsAmount.empty());
}

// A gnome needs a Base square without a gnome under each of the others it covers; its own square is not
// asked. A stroke keeps the edge where it began.
TEST(LevelConversion, GnomesNeedTheirWholeFootprintAndAStrokeKeepsItsFirstEdge) {
  EditorLevel editor;
  LevelConversion::GenerateBoard(editor, LevelConversion::NewLevelData(7, 3));
  Board& board = editor.board;
  const ToolData big = ToolNamed(editor, "Gnome5x2H");
  // The gnome is placed by its upper right square: at (4, 1) it covers x 0 to 4 and y 0 to 1,
  // which just fits into the corner.
  EXPECT_TRUE(board.TryGetSquare(4, 1)->IsGnomeValid(big));
  EXPECT_FALSE(board.TryGetSquare(3, 1)->IsGnomeValid(big));  // x -1 is off the grid
  EXPECT_FALSE(board.TryGetSquare(4, 0)->IsGnomeValid(big));  // y -1 is off the grid
  board.TryGetSquare(0, 0)->UpdateLayerData(ToolNamed(editor, "Square").GetRubber(), {}, -1);
  // The square erased, (0, 0), is the far corner of the footprint, so the whole rectangle is
  // looked at and not just the row of the gnome's own square.
  EXPECT_FALSE(board.TryGetSquare(4, 1)->IsGnomeValid(big));
  board.TryGetSquare(0, 0)->UpdateLayerData(ToolNamed(editor, "Square"), {}, -1);
  // The small gnome lies on (0, 1) and (1, 1). That blocks the big one at (4, 1), but not at (6,
  // 2), whose footprint starts at x 2.
  board.TryGetSquare(1, 1)->UpdateLayerData(ToolNamed(editor, "Gnome2x1H"), {}, -1);
  EXPECT_FALSE(board.TryGetSquare(4, 1)->IsGnomeValid(big));
  EXPECT_TRUE(board.TryGetSquare(6, 2)->IsGnomeValid(big));  // x 2 to 6

  // x is asked before y: (-0.2, 0.3) is the left edge although y is further out. At x 0.05 the
  // point is too near the middle, so y decides, and 0.1 is not far enough on either axis, which
  // gives -1.
  for (const auto& [point, edge] : std::initializer_list<std::pair<engine::Vec2, int>>{{{-0.2f, 0.3f}, 0},
                                                                                       {{0.2f, 0.3f}, 1},
                                                                                       {{0.05f, 0.3f}, 2},
                                                                                       {{0.05f, -0.3f}, 3},
                                                                                       {{0.1f, 0.1f}, -1}})
    EXPECT_EQ(Square::LocalPointToEdge(point), edge) << point.x << "," << point.y;
  // With the button up, a click works out its edge afresh: (0, 0.2) gives 2. While it is down,
  // that 2 is kept even for a point at the left, and after release the same point gives 0. The
  // flag is static, so the test leaves it false at the end.
  Square::_mouseDown = false;
  EXPECT_EQ(Square::GetClickedEdge({0, 0.2f}), 2);
  Square::_mouseDown = true;
  EXPECT_EQ(Square::GetClickedEdge({-0.4f, 0}), 2);
  Square::_mouseDown = false;
  EXPECT_EQ(Square::GetClickedEdge({-0.4f, 0}), 0);
}

// Showing only some layers hides the others' items, and hidden items leave the counts.
TEST(LevelConversion, LayersShowAloneBelowOthersOrAll) {
  EditorLevel editor;
  LevelConversion::GenerateBoard(editor, LevelConversion::NewLevelData(3, 3));
  Board& board = editor.board;
  Square& square = *board.TryGetSquare(1, 1);
  square.UpdateLayerData(ToolNamed(editor, "Color2"), {}, -1);
  square.UpdateLayerData(ToolNamed(editor, "Box1"), {}, -1);
  // A layer without an item counts as not shown, so the checks below start from a state in which
  // both items are known to exist.
  const auto shown = [&](Layer layer) {
    return square.Items.GetItem(layer) && square.Items.GetItem(layer)->IsShown();
  };
  ASSERT_TRUE(shown(Layer::Drop) && shown(Layer::Top));

  board.ShowOnlyOneLayer(Layer::Drop);
  EXPECT_TRUE(shown(Layer::Drop));
  EXPECT_FALSE(shown(Layer::Top) || shown(Layer::Grid));
  EXPECT_EQ(board.obstacleCounts.GetCount(ObstacleType::Box1), 0);
  board.ShowAllLayers();
  EXPECT_TRUE(shown(Layer::Top) && shown(Layer::Grid));
  EXPECT_EQ(board.obstacleCounts.GetCount(ObstacleType::Box1), 1);
  // The named layer itself stays visible together with those under it: Drop and Grid are shown,
  // and Top, where the box is, is not.
  board.ShowOnlyBelowLayers(Layer::Drop);
  EXPECT_TRUE(shown(Layer::Drop) && shown(Layer::Grid));
  EXPECT_FALSE(shown(Layer::Top));
  // Unlike the calls above, this changes the one layer named and leaves the rest as they are.
  board.LayerSetActive(Layer::Top, true);
  board.LayerSetActive(Layer::Drop, false);
  EXPECT_TRUE(shown(Layer::Top));
  EXPECT_FALSE(shown(Layer::Drop));
  EXPECT_EQ(board.dropCounts.GetCount(DropType::Color2), 0);
}

TEST(LevelConversion, OutlinesFollowTheBaseSquares) {
  EditorLevel editor;
  LevelConversion::GenerateBoard(editor, LevelConversion::NewLevelData(1, 1));
  const Board& board = editor.board;
  // The outline has one piece more than the squares in each direction, so a single square has
  // four, at (0, 0) to (1, 1). All are the same corner turned by steps of 90 degrees: 0 at the
  // upper right, then 90, 180 and 270 anticlockwise.
  EXPECT_EQ(board.GetBackground(0, 0).sprite, "CornerInner");
  EXPECT_EQ(board.GetBackground(0, 0).rotation, 180);
  EXPECT_EQ(board.GetBackground(1, 0).rotation, 270);
  EXPECT_EQ(board.GetBackground(0, 1).rotation, 90);
  EXPECT_EQ(board.GetBackground(1, 1).rotation, 0);
}

// A rectangle shows its tool on the squares it covers before it is let go; taken back, every square is as it
// was, and an empty square of the ring stays empty.
TEST(LevelConversion, APreviewTakenBackLeavesTheSquaresAsTheyWere) {
  EditorLevel editor;
  // The level of 2 by 2 grows to 4 by 4. Its r, at the upper left, lands on (1, 2), while (0, 0)
  // and (3, 3) are empty corners of the ring; the loop below tries both kinds of square.
  LevelConversion::GenerateBoard(editor, LevelConversion::ExpandLevelData(Parse("goal r 10\ngrid\nr ?\n? ?")),
                                 1);
  const std::string before = engine::ToJson(LevelConversion::GenerateLevel(editor));
  Board& board = editor.board;
  for (const char* name : {"Square", "Color5", "WallLeft"}) {
    const ToolData tool = ToolNamed(editor, name);
    for (Square* square : {board.TryGetSquare(3, 3), board.TryGetSquare(1, 2), board.TryGetSquare(0, 0)}) {
      square->PrepareLayerData(tool);
      square->CancelPrepareLayerData(tool);
      // Taking back a preview that is already gone must change nothing, hence the second call.
      square->CancelPrepareLayerData(tool);
    }
    board.GridDirty = true;
    EXPECT_EQ(engine::ToJson(LevelConversion::GenerateLevel(editor)), before) << name;
    // GenerateLevel leaves out squares that are not Base, so the ring square is asked for its type
    // directly.
    EXPECT_EQ(board.GetSquareType(3, 3), SquareType::None) << name;
  }
  // A preview that the tool then paints stays painted.
  Square& square = *board.TryGetSquare(3, 3);
  square.PrepareLayerData(ToolNamed(editor, "Square"));
  // Painting ends the preview, so the cancel that follows finds nothing to take back.
  square.UpdateLayerData(ToolNamed(editor, "Square"), {}, -1);
  square.CancelPrepareLayerData(ToolNamed(editor, "Square"));
  EXPECT_EQ(board.GetSquareType(3, 3), SquareType::Base);
}

TEST(LevelConversion, PortalsAreNumberedAgainInScanOrderAndLooseEndsReported) {
  EditorLevel editor;
  LevelData level = Parse(R"(goal r 10
    grid
    out:b  ?  ?
    ?      ?  out:a
    in:b   ?  in:a)");
  LevelConversion::GenerateBoard(editor, level);
  Square& exit = *editor.board.TryGetSquare(0, 2);  // b's exit
  // An exit lies in the MetaEnter layer. Without it, b's entrance at (0, 0) has lost its partner
  // but is still on the board.
  exit.Items.DestroyItem(Layer::MetaEnter);
  const LevelData built = LevelConversion::GenerateLevel(editor);
  ASSERT_EQ(built.portals.size(), 2u);
  // The scan meets (0, 0) before a's entrance at (2, 0), so b comes first in the list. A missing
  // end is written as -1, and the report names the pair by both places, entrance first.
  EXPECT_EQ(built.portals[0].inX, 0);
  EXPECT_EQ(built.portals[0].inY, 0);
  EXPECT_EQ(built.portals[0].outX, -1);
  const TargetValidationResult result = TargetValidationService(editor.board).ValidateTargets(built);
  EXPECT_FALSE(result.result);
  EXPECT_THAT(result.message, testing::HasSubstr("Portals: 0,0 -1,-1 "));
}

TEST(TargetValidation, CountsWhatIsOnTheBoardOrCanArrive) {
  struct Case {
    const char* level;
    bool passes;
    const char* message;
  };
  // Boxes count once whatever their number, so seven of ten leave 3 missing. A drop limit of 20
  // against a goal of 50 leaves 30, while -1 means no limit. Color6 is not among the dropped
  // colours, so only the two on the board count and 3 of 5 are missing. Jam needs a single square
  // to start from, whatever the goal: without one, 1 is reported missing, not 40.
  for (const Case& each : std::initializer_list<Case>{
           {"goal box 10\ngrid\nbox box2 box3 box4 box5 box box ? ?", false, "Target1: 3 Box missing.\n"},
           {"goal r 50\ncolors r b y\ngrid\n? ?", true, ""},
           {"goal r 50\ncolors r b y\nlimit r level 20\ngrid\n? ?", false, "Target1: 30 Color1 missing.\n"},
           {"goal r 50\ncolors r b y\nlimit r level -1\ngrid\n? ?", true, ""},
           {"goal o 5\ncolors r b y\ngrid\no o ? ?", false, "Target1: 3 Color6 missing.\n"},
           {"goal jam 40\ngrid\njam ? ?", true, ""},
           {"goal jam 40\ngrid\n? ? ?", false, "Target1: 1 Jam missing.\n"},
           {"goal icecream 10\ngrid\nicecream1 icecream2 icecream icecream machine:6,2 ?\n? ? ? ? ? ?", true,
            ""},
           {"goal r 10\ngrid\ncloth:2x1,box,5 ?", false, "Pinboard1: 5 Box missing.\n"},
           {"goal r 10\narea 0,0..2,3\narea 3,0..5,3\narea 0,4..3,6\ngrid\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? "
            "? ?\n"
            "? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?",
            false, "\nCheck area 3"},
       }) {
    EditorLevel editor;
    LevelConversion::GenerateBoard(editor, Parse(each.level));
    const LevelData built = LevelConversion::GenerateLevel(editor);
    // The level and the board must come from the same editor, since the validator is given both.
    const TargetValidationResult result = TargetValidationService(editor.board).ValidateTargets(built);
    EXPECT_EQ(result.result, each.passes) << each.level;
    EXPECT_EQ(result.message, each.message) << each.level;
  }
}

}  // namespace
}  // namespace Match3Editor
