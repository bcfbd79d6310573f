#pragma once

#include <optional>
#include <vector>

#include "match3/model/board/SquareModel.h"
#include "match3/model/drops/DropSetModel.h"
#include "match3/model/gnomes/GnomeModel.h"

namespace Match3 {

class BlockModel;
struct WallModel;

// A piece that cannot fall on from the entry reappears above the exit.
struct PortalModel {
  std::string ToString() const { return "[" + inPosition.Label() + "," + outPosition.Label() + "]"; }

  SquarePosition inPosition;
  SquarePosition outPosition;
};

struct TutorialModel {
  TutorialType type = TutorialType::None;
  std::vector<SquarePosition> squarePositions;
  std::optional<SquarePosition> primaryPosition;
  std::optional<SquarePosition> secondaryPosition;
  std::optional<engine::Vec2> arrowPosition;
  std::optional<engine::Vec2> bubblePosition;
  int arrowAngle = 0;
  std::string bubbleTranslationKey;
  bool highlightTargets = false;
  bool highlightMoves = false;
};

// The level that is being played. It and all it points to last until the next level is built.
struct LevelModel {
  int width = 5;
  int height = 5;
  int backgroundId = 0;
  DropSetModel dropSetModel;
  // In the file's order, then the None squares around the board. Play depends on this order.
  std::vector<SquareModel*> squares;
  std::vector<GnomeModel> gnomes;   // as the file names them; GnomeManager has those in play
  std::vector<BlockModel*> blocks;  // also those that have been destroyed
  std::vector<PortalModel> portals;
  std::vector<WallModel*> walls;  // also those that have been broken
  int tutorialMaxLevel = 0;
  std::vector<TutorialModel> tutorials;
  std::vector<BoardAreaModel> boardAreas;  // entry 0 is the whole board
  int activateBoostersAt = 0;
};

}  // namespace Match3
