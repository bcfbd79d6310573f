#pragma once

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

class ContainerModel;
class SpawnPatternModel;
struct DropModel;

// One square of the level.
struct SquareModel {
  SquareModel(SquareType type, SquarePosition pos) : type(type), pos(pos) {}

  bool IsEmpty() const { return !container; }
  bool HasDrop() const { return Drop() != nullptr; }
  bool HasObstacle() const;
  DropModel* Drop() const;  // null without one
  bool Holds(DropType dropType) const;
  // Whether gravity may take its content.
  bool CanMove() const;
  // An empty playable square is: a piece may be swapped into it.
  bool IsSwapable() const;

  SquareType type;
  SquarePosition pos;
  ContainerModel* container = nullptr;
  bool isSpawnPoint = false;
  bool isExitPoint = false;  // teacups leave the board here
  bool disableShuffle = false;
  bool disableJamSpread = false;
  bool disableIceCreamMachine = false;        // not thrown at while another square is free
  SpawnPatternModel* spawnPattern = nullptr;  // every spawn point has one, if only an empty one
};

// The part of a multi-area board that is played at one time.
struct BoardAreaModel {
  std::string ToString() const;

  int index = 0;
  SquarePosition startPosition;  // the bottom-left corner
  SquarePosition endPosition;    // the top-right corner
  bool isSeparated = false;      // if not, leaving it releases its walls and spreading obstacles
};

}  // namespace Match3
