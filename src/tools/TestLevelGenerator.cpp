/*
 * Fills a LevelData in passes over its list of squares. GenerateSquares must come first, because
 * the later passes only edit the squares that it appended, and they give drops, bowls and spawn
 * points to Base squares alone.
 */
#include "tools/TestLevelGenerator.h"

#include "engine/base/Random.h"

namespace Match3::TestLevelGenerator {
namespace {

// Range leaves out its upper bound, so Roll(10) holds for 0 to 9 and Roll(0) for nothing.
bool Roll(int percent) { return engine::Random::Range(0, 100) < percent; }

// The left half, the middle column if there is one, then the left half mirrored.
void GenerateSquares(LevelData& level, int emptySquareProbability) {
  for (int x = 0; x < (level.width + 1) / 2; ++x) {
    for (int y = 0; y < level.height; ++y) {
      level.squares.push_back({x, y, Roll(emptySquareProbability) ? SquareType::None : SquareType::Base});
    }
  }
  // Relies on the column-by-column order above. With width 5 and height 9, the first 18 squares
  // are columns 0 and 1, which land in 4 and 3; column 2 is not doubled.
  for (int i = 0; i < level.width / 2 * level.height; ++i) {
    // A copy, because push_back may move the storage and leave a reference dangling.
    SquareData mirrored = level.squares[i];
    mirrored.x = level.width - 1 - mirrored.x;
    level.squares.push_back(mirrored);
  }
}

void GenerateDrops(LevelData& level) {
  for (SquareData& square : level.squares) {
    if (square.squareType == SquareType::Base) square.drop.dropType = DropType::RandomColor;
  }
}

void GenerateObstacles(LevelData& level, int obstacleSquareProbability) {
  for (SquareData& square : level.squares) {
    if (square.squareType != SquareType::Base || !Roll(obstacleSquareProbability)) continue;
    square.obstacles.push_back({Roll(50) ? ObstacleType::Bowl1 : ObstacleType::Bowl2});
  }
}

void GenerateSpawnPoints(LevelData& level) {
  for (SquareData& square : level.squares) {
    // Drops enter only through the row with the highest y.
    square.spawn = square.squareType == SquareType::Base && square.y == level.height - 1;
  }
}

}  // namespace

LevelData GenerateTestLevel() {
  LevelData level{.width = 10,
                  .height = 10,
                  .dropSet = DropSet::RandomSet(),
                  .moveLimit = 9999,
                  .targets = {{TargetType::Bowl, 1}}};
  GenerateSquares(level, 0);
  GenerateDrops(level);
  GenerateObstacles(level, 10);
  GenerateSpawnPoints(level);
  return level;
}

LevelData GenerateRandomLevel() {
  LevelData level{.width = 12, .height = 9, .dropSet = DropSet::RandomSet(), .moveLimit = 9999};
  GenerateSquares(level, engine::Random::Range(10, 25));
  GenerateDrops(level);
  GenerateSpawnPoints(level);
  return level;
}

}  // namespace Match3::TestLevelGenerator
