/*
 * Turns a level record into the models that are played. Create releases the previous models, sets
 * up the position lookup, then makes the targets, squares, limits and tutorials. CreateDrops and
 * CreateObstacles come after it, because they find their squares through the positions that Create
 * registered. Models made here belong to LevelLife, so the pointers in LevelModel own nothing.
 * Drops, blocks, walls and obstacles are made by their managers, and the level lists the blocks
 * and walls it gets back.
 */
#include "match3/model/level/LevelModelFactory.h"

#include <climits>

#include "match3/model/blocks/BlockManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gravity/SpawnPatternModel.h"
#include "match3/model/level/LevelData.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"

namespace Match3::LevelModelFactory {
namespace {

SquarePosition PositionOf(const TutorialPositionData& data) { return SquarePosition::New(data.x, data.y); }

// The colours that smoothies and table cloths need.
std::set<DropType> ColorsOfBlocks(const LevelData& levelData) {
  std::set<DropType> colors;
  for (const BlockData& block : levelData.blocks) {
    if (block.blockType == BlockType::SmoothieBlock)
      colors.insert(block.dropTypes.begin(), block.dropTypes.end());
  }
  for (const TableClothData& cloth : levelData.tableCloths) {
    // A cloth whose target has no colour of its own adds nothing to the set.
    if (const DropType color = GetDropTypeOfTargetType(cloth.targetType); color != DropType::None)
      colors.insert(color);
  }
  return colors;
}

// Easy mode is looked at first, so with both flags set only EasyModeAdjust runs. Hard mode reports
// its success back through the adjustment, and PrepareLevelModel reads it from there.
void AdjustColors(DropSetModel& dropSet, const LevelData& levelData, LevelDifficultyAdjustment& adjustment) {
  if (adjustment.isEasyMode) {
    dropSet.EasyModeAdjust(levelData.targets, ColorsOfBlocks(levelData));
  } else if (adjustment.isHardMode) {
    adjustment.isHardMode =
        dropSet.HardModeAdjust(levelData.targets, adjustment.hardnessFactor, ColorsOfBlocks(levelData));
  }
}

SquareModel& AddSquare(LevelModel& level, int col, int row, SquareType type = SquareType::None) {
  SquareModel* square = LevelLife::Make<SquareModel>(type, SquarePosition::New(col, row));
  // Makes the square findable through SquarePosition::Square, which the hole check, the drops and
  // the obstacles rely on. SquarePosition::Init must have run before this.
  square->pos.SetSquare(square);
  level.squares.push_back(square);
  return *square;
}

void AddRecordedSquare(LevelModel& level, const SquareData& data) {
  SquareModel& square = AddSquare(level, data.x, data.y, data.squareType);
  // A hole named in the file still gets its square, and with it its place in the order, but none
  // of the settings below.
  if (data.squareType == SquareType::None) return;

  square.isSpawnPoint = data.spawn;
  // Only spawn points get a pattern; other squares keep the default.
  if (data.spawn) square.spawnPattern = LevelLife::Make<SpawnPatternModel>(data.spawnPattern);
  square.isExitPoint = data.exitPoint;
  square.disableShuffle = data.disableShuffle;
  square.disableJamSpread = data.disableJamSpread;
  square.disableIceCreamMachine = data.disableIceCreamMachine;
}

// Surrounds the board with None squares, RingDepth deep. The first loop covers the sides for the
// board's own rows, the second the rows above and below, corners included, so no position is made
// twice. A 5 by 5 board with a depth of 2 would get 20 squares at the sides and 36 above and
// below, 56 in all.
void AddRing(LevelModel& level) {
  for (int i = 0; i < RingDepth; ++i) {
    for (int row = 0; row < level.height; ++row) {
      AddSquare(level, -1 - i, row);
      AddSquare(level, level.width + i, row);
    }
  }
  for (int i = 0; i < RingDepth; ++i) {
    for (int col = -RingDepth; col < level.width + RingDepth; ++col) {
      AddSquare(level, col, -1 - i);
      AddSquare(level, col, level.height + i);
    }
  }
}

// A cell of the board that the file does not mention is a hole.
void AddUnrecordedSquares(LevelModel& level) {
  for (int row = 0; row < level.height; ++row) {
    for (int col = 0; col < level.width; ++col) {
      // Asks the lookup rather than the file, so this has to follow the recorded squares; run
      // earlier, it would fill the whole board with holes.
      if (!SquarePosition::New(col, row).Square()) AddSquare(level, col, row);
    }
  }
}

TutorialModel CreateTutorial(const TutorialData& data) {
  TutorialModel tutorial{.type = data.tutorialType,
                         .arrowAngle = data.arrowAngle,
                         .bubbleTranslationKey = data.bubbleTranslationKey,
                         .highlightTargets = data.highlightTargets,
                         .highlightMoves = data.highlightMoves};
  for (const TutorialPositionData& position : data.positions)
    tutorial.squarePositions.push_back(PositionOf(position));
  // Positions the file leaves out stay empty in the model, rather than becoming square 0, 0.
  if (data.primaryPosition) tutorial.primaryPosition = PositionOf(*data.primaryPosition);
  if (data.secondaryPosition) tutorial.secondaryPosition = PositionOf(*data.secondaryPosition);
  // The arrow and the bubble are kept as points, not squares, hence the conversion.
  if (data.arrowPosition) tutorial.arrowPosition = PositionOf(*data.arrowPosition).ToVector2();
  if (data.bubblePosition) tutorial.bubblePosition = PositionOf(*data.bubblePosition).ToVector2();
  return tutorial;
}

void AddBoardAreas(LevelModel& level, const LevelData& levelData) {
  // Corners are inclusive: a 9 by 9 board gives 0, 0 to 8, 8. This entry is added even without
  // separate areas, so the list is never empty.
  level.boardAreas.push_back(
      {0, SquarePosition::New(0, 0), SquarePosition::New(level.width - 1, level.height - 1), true});
  if (!levelData.HasBoardAreas()) return;
  for (const BoardAreaData& area : levelData.boardAreas) {
    // The index is the one in the file, which need not equal the place in this list.
    level.boardAreas.push_back({area.index, SquarePosition::New(area.startX, area.startY),
                                SquarePosition::New(area.endX, area.endY), area.isSeparated});
  }
}

// Sends each obstacle to the manager that handles its kind; whatever is not ice, wall or carpet
// goes to ObstacleManager. Only walls are listed in the level here.
void PlaceObstacle(LevelModel& level, SquareModel* square, ObstacleType type) {
  if (IsIce(type)) {
    GnomeManager::Instance->CreateIceObstacleModel(square, type);
  } else if (ObstacleTypeExtansions::IsWall(type)) {
    // A wall is made from a position rather than a square. The manager may return null, and the
    // list must not hold nulls.
    if (WallModel* wall = WallManager::Instance->CreateWallModel(square->pos, type))
      level.walls.push_back(wall);
  } else if (IsCarpet(type)) {
    CarpetManager::Instance->CreateCarpetModel(square, type);
  } else {
    ObstacleManager::Instance->CreateObstacleModel(square, type);
  }
}

}  // namespace

LevelModel* Create(const LevelData& levelData, LevelDifficultyAdjustment& adjustment) {
  // From here on pointers to the previous level's models dangle, so the old level must have been
  // cleared before this call. It also has to come before the first Make, or the new model would be
  // released too.
  LevelLife::ReleaseModels();
  LevelModel& level = *LevelLife::Make<LevelModel>();
  level.width = levelData.width;
  level.height = levelData.height;
  level.activateBoostersAt = levelData.activateBoostersAt;
  level.backgroundId = levelData.backgroundId;
  level.dropSetModel = {levelData.dropSet.dropTypes, levelData.dropSet.dropProbabilities};

  // Positions must be set up for this board's size before any square is registered.
  SquarePosition::Init(levelData, TableOffset);
  BoardManager::Instance->activeBoardAreaIndex = 0;
  // Identities restart at 1 for each level, so the reset has to precede the first model that may
  // take one.
  IdGenerator::Reset();
  for (const TargetData& target : levelData.targets)
    TargetManager::Instance->CreateTargetModel(target.type, target.goal);
  AdjustColors(level.dropSetModel, levelData, adjustment);

  // This order fixes the order of level.squares: those in the file, then the ring, then the holes
  // the file does not mention.
  for (const SquareData& square : levelData.squares) AddRecordedSquare(level, square);
  AddRing(level);
  AddUnrecordedSquares(level);
  LimitManager::Instance->CreateLimitModel(levelData.moveLimit, levelData.limitData);

  for (const GnomeData& gnome : levelData.gnomes)
    level.gnomes.push_back({SquarePosition::New(gnome.x, gnome.y), gnome.gnomeType});
  for (const PortalData& portal : levelData.portals) {
    level.portals.push_back(
        {SquarePosition::New(portal.inX, portal.inY), SquarePosition::New(portal.outX, portal.outY)});
  }
  // A 0 in the file means no upper limit, which INT_MAX expresses without a special case later.
  level.tutorialMaxLevel = levelData.tutorialMaxLevel == 0 ? INT_MAX : levelData.tutorialMaxLevel;
  for (const TutorialData& tutorial : levelData.tutorials)
    level.tutorials.push_back(CreateTutorial(tutorial));
  AddBoardAreas(level, levelData);
  return &level;
}

// Every fixed drop is on the board before the first random colour is drawn to suit its neighbours.
void CreateDrops(const LevelData& levelData) {
  for (const bool isRandom : {false, true}) {
    for (const SquareData& data : levelData.squares) {
      const DropType type = data.drop.dropType;
      // Each pass takes only the drops whose randomness matches isRandom, so a square is served in
      // exactly one of the two. Holes get no drop.
      if (data.squareType == SquareType::None || (type == DropType::RandomColor) != isRandom) continue;
      DropManager::Instance->CreateDropModel(SquarePosition::New(data.x, data.y).Square(), type, true);
    }
  }
}

void CreateObstacles(LevelModel& levelModel, const LevelData& levelData) {
  for (const SquareData& data : levelData.squares) {
    // Obstacles recorded on any other type of square are ignored.
    if (data.squareType != SquareType::Base) continue;
    SquareModel* square = SquarePosition::New(data.x, data.y).Square();
    for (const ObstacleData& obstacle : data.obstacles)
      PlaceObstacle(levelModel, square, obstacle.obstacleType);
  }
  for (const BlockData& data : levelData.blocks) {
    // A block the manager does not make is left out of the list.
    if (BlockModel* block = BlockManager::Instance->CreateBlockModel(data))
      levelModel.blocks.push_back(block);
  }
  for (const TableClothData& data : levelData.tableCloths) {
    BlockModel* cloth = BlockManager::Instance->CreateTableClothBlockModel(data);
    levelModel.blocks.push_back(cloth);
    // Ties the cloth to its goal. Create has already made the target models by this point.
    TargetManager::Instance->RegisterTableClothTarget(data.targetType, cloth);
  }
}

}  // namespace Match3::LevelModelFactory
