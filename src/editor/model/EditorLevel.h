#pragma once

#include "editor/content/Level.h"
#include "editor/model/Board.h"
#include "editor/model/Palette.h"
#include "editor/model/Panels.h"

namespace Match3Editor {

// Everything that the editor screen shows of one level: the grid, the palette with its spawn limits, and
// the side panels. The screen's widgets show and edit this.
struct EditorLevel {
  EditorLevel() : palette(Palette::Standard()), board(palette) {}
  EditorLevel(const EditorLevel&) = delete;

  Palette palette;
  Board board;
  TargetArea targets;
  DropSets dropSets;
  int backgroundId = 0;
  DisabledBoosterArea disabledBoosters;
  MultiBoardPanel boardAreas;
  std::vector<Match3::TutorialData> tutorials;
  int tutorialMaxLevel = 0;
};

// Fills the grid and the panels from a level, and builds a level back from them.
namespace LevelConversion {

// `ring` is the width of the border that ExpandLevelData added (0 or 1). A level whose first Base column or
// row lies further in is built without the empty ones before it, so its board areas and tutorial squares are
// moved with its squares, to the positions that the grid's labels show. A board larger than the game builds
// is refused: nothing changes and it gives false.
constexpr int LargestSide = 100;
bool GenerateBoard(EditorLevel& editor, const Match3::LevelData& level, int ring = 0);
Match3::LevelData GenerateLevel(EditorLevel& editor);
// One ring of empty squares around the level, so that the designer can grow it. Tutorials and board
// areas keep their positions. A level larger than the editor shows is grown in size only.
Match3::LevelData ExpandLevelData(Match3::LevelData level);
// The level of New (width, height).
Match3::LevelData NewLevelData(int width, int height);

}  // namespace LevelConversion

}  // namespace Match3Editor
