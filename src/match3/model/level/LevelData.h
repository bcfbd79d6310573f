#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/ExchangeData.h"
#include "engine/records/Archive.h"
#include "match3/model/Vocabulary.h"

// A level as its JSON file holds it. Column x counts from the left, and row y from the bottom.
namespace Match3 {

using quimbrell::BoosterType;

// The colours that random squares and spawns draw from, each with a relative weight.
struct DropSet {
  static DropSet RandomSet();
  static DropSet DefaultSet();

  void Fields(engine::Archive& a);
  std::vector<DropType> GetRandomDropTypes(int count) const;

  std::vector<DropType> dropTypes;
  std::vector<float> dropProbabilities;
};

struct LimitItemData {
  void Fields(engine::Archive& a);
  bool IsDefault() const { return boardLimit == 0 && levelLimit == 0 && immediateProbability == 0; }
  void Clear() { *this = {}; }

  int boardLimit = 0;
  int levelLimit = 0;
  int immediateProbability = 0;
};

struct DropLimitItemData : LimitItemData {
  void Fields(engine::Archive& a);

  DropType dropType = DropType::None;
};

struct ObstacleLimitItemData : LimitItemData {
  void Fields(engine::Archive& a);

  ObstacleType obstacleType = ObstacleType::None;
};

struct LimitData {
  void Fields(engine::Archive& a);

  std::vector<DropLimitItemData> dropLimits;
  std::vector<ObstacleLimitItemData> obstacleLimits;
};

struct TargetData {
  void Fields(engine::Archive& a);

  TargetType type = TargetType::None;
  int goal = 0;
};

struct DropData {
  void Fields(engine::Archive& a);

  DropType dropType = DropType::None;
};

struct ObstacleData {
  void Fields(engine::Archive& a);

  ObstacleType obstacleType = ObstacleType::None;
};

// What one spawn brings.
struct SpawnPatternItem {
  void Fields(engine::Archive& a);

  DropType dropType = DropType::RandomColor;
  ObstacleType obstacleType = ObstacleType::None;
};

struct SpawnPatternData {
  void Fields(engine::Archive& a);

  SpawnPatternType type = SpawnPatternType::Loop;
  std::vector<SpawnPatternItem> patternItems;
  bool isImmediateSpawnAvailable = false;
  bool isGenerator = false;
};

struct SquareData {
  void Fields(engine::Archive& a);
  std::string ToString() const;

  int x = 0;
  int y = 0;
  SquareType squareType = SquareType::None;  // of a None square, nothing below is read
  DropData drop;
  std::vector<ObstacleData> obstacles;  // walls, carpet and gnome ice stand here too
  bool spawn = false;
  bool exitPoint = false;
  bool disableShuffle = false;
  bool disableJamSpread = false;
  bool disableIceCreamMachine = false;
  SpawnPatternData spawnPattern;
};

struct GnomeData {
  void Fields(engine::Archive& a);
  std::string ToString() const;

  int x = 0;
  int y = 0;
  GnomeType gnomeType = GnomeType::None;
};

struct BlockData {
  void Fields(engine::Archive& a);
  std::string ToString() const;

  int x = 0;  // its top-left square
  int y = 0;
  BlockType blockType = BlockType::None;
  int itemAmount = 0;
  std::vector<int> secondaryItemsAmount;
  std::vector<DropType> dropTypes;    // a smoothie bar's slots
  SpawnPatternData spawnPatternData;  // the order of a machine's ice creams
};

struct PortalData {
  void Fields(engine::Archive& a);

  int inX = 0;
  int inY = 0;
  int outX = 0;
  int outY = 0;
};

struct TableClothData {
  void Fields(engine::Archive& a);
  glm::ivec2 GetSize() const { return {secondaryX - primaryX + 1, primaryY - secondaryY + 1}; }

  int primaryX = 0;  // top left
  int primaryY = 0;
  int secondaryX = 0;  // bottom right
  int secondaryY = 0;
  TargetType targetType = TargetType::None;
  int amount = 0;
};

struct BoardAreaData {
  void Fields(engine::Archive& a);

  int index = 0;
  int startX = 0;  // bottom left
  int startY = 0;
  int endX = 0;  // top right
  int endY = 0;
  bool isSeparated = false;
};

struct TutorialPositionData {
  void Fields(engine::Archive& a);

  int x = 0;
  int y = 0;
};

struct TutorialData {
  void Fields(engine::Archive& a);

  TutorialType tutorialType = TutorialType::None;
  std::vector<TutorialPositionData> positions;
  std::optional<TutorialPositionData> primaryPosition;
  std::optional<TutorialPositionData> secondaryPosition;
  std::optional<TutorialPositionData> arrowPosition;
  int arrowAngle = 0;
  std::optional<TutorialPositionData> bubblePosition;
  std::string bubbleTranslationKey;
  bool highlightTargets = false;
  bool highlightMoves = false;
};

struct LevelData {
  void Fields(engine::Archive& a);
  bool IsOnBoard(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  // A single area counts as none.
  bool HasBoardAreas() const { return boardAreas.size() > 1; }

  int width = 0;
  int height = 0;
  DropSet dropSet;
  int moveLimit = 0;
  int activateBoostersAt = 0;  // the move after which pre-level boosters are placed
  LimitData limitData;
  int backgroundId = 0;
  std::vector<TargetData> targets;
  std::vector<SquareData> squares;
  std::vector<GnomeData> gnomes;
  std::vector<BlockData> blocks;
  std::vector<PortalData> portals;
  std::vector<TableClothData> tableCloths;
  std::vector<TutorialData> tutorials;
  int tutorialMaxLevel = 0;  // tutorials run below this player level; 0 for always
  std::vector<BoardAreaData> boardAreas;
  std::vector<BoosterType> disabledBoosterTypes;
};

}  // namespace Match3
