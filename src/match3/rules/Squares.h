#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/obstacles/ObstacleModel.h"

// What all the rules ask of squares and do to them. Any position will do, also one far off the board.
namespace Match3 {

class ContainerController;
class DropController;

using Positions = std::vector<SquarePosition>;

inline bool IsInPlay(SquarePosition position) { return BoardManager::Instance->ValidatePosition(position); }
inline bool IsLocked(SquarePosition position) { return BoardManager::Instance->IsLocked(position); }
bool IsSwapable(SquarePosition position);

// Null where there is none. A bare drop is one that no obstacle covers.
DropModel* DropAt(SquarePosition position);
DropModel* BareDropAt(SquarePosition position);
ObstacleModel* PriorObstacleAt(SquarePosition position);
bool HasObstacleAt(SquarePosition position);
bool HasBarePowerUpAt(SquarePosition position);
engine::Ref<DropController> DropViewAt(SquarePosition position);
engine::Ref<ContainerController> MovableViewAt(SquarePosition position);

// In the board's order, holes included.
Positions PositionsInPlay();
// Those that are in play and are no holes, in their order.
Positions Playable(Positions positions);
Positions Around(SquarePosition center, std::span<const SquarePosition> offsets);

// Either direction, with equal chance.
DropType RandomFirework();

// Takes away whatever stands there, without an animation.
void DiscardContainerAt(SquarePosition position);
// Puts a new power-up in the place of whatever stands there.
void ReplaceWithPowerUp(SquarePosition position, DropType type);

// Calls back unless the level has been cleared by then.
void After(float seconds, engine::Action<> callback);
void AfterRealSeconds(float seconds, engine::Action<> callback);

}  // namespace Match3
