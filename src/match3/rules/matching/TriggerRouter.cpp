/*
 * Passes a hit on a square to the managers of blocks, obstacles and ice in turn, and stops at the
 * first answer other than Pass. The short overloads fill in an undefined source id, and
 * TriggerAround sends a separate hit through Trigger for each neighbour.
 */
#include "match3/rules/matching/TriggerRouter.h"

#include "match3/model/blocks/BlockManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/Squares.h"

namespace Match3::TriggerRouter {

void Trigger(SquarePosition position, TriggerSource source, DropType sourceType) {
  Trigger(position, source, IdGenerator::Undefined, sourceType);
}

void Trigger(SquarePosition position, TriggerSource source, int sourceId, DropType sourceType) {
  constexpr TriggerResult pass = TriggerResult::Pass;
  if (!IsInPlay(position)) return;
  // A block that answers shields the obstacle and the ice on its square from this hit.
  if (BlockManager::Instance->DecreaseBlockDurability(position, source, sourceId, sourceType) != pass) return;
  if (ObstacleManager::Instance->DecreaseObstacleDurability(position, source, sourceId, sourceType) != pass)
    return;
  GnomeManager::Instance->DecreaseIceDurability(position, source, sourceId, sourceType);
}

void TriggerAround(SquarePosition position, TriggerSource source, DropType sourceType) {
  TriggerAround(position, source, IdGenerator::Undefined, sourceType);
}

void TriggerAround(SquarePosition position, TriggerSource source, int sourceId, DropType sourceType) {
  // Other sources, such as PowerUp, reach the neighbours through walls.
  const bool wallsStop = source == TriggerSource::Neighbor || source == TriggerSource::DropDestroy;
  for (const SquarePosition step :
       {SquarePosition::Left, SquarePosition::Up, SquarePosition::Right, SquarePosition::Down}) {
    const SquarePosition neighbour = position + step;
    if (wallsStop && WallManager::Instance->IsWallBlockingBetween(position, neighbour)) continue;
    // Needs no check of its own for the edge, since Trigger ignores squares that are not in play.
    Trigger(neighbour, source, sourceId, sourceType);
  }
}

}  // namespace Match3::TriggerRouter
