/*
 * Answers the rules' questions about a square and carries out their changes to it. The model
 * lookups go through ContainerAt, which turns a missing square or container into null, so that
 * they can chain; the views come from ContainerManager instead. Changes go through the board,
 * container and drop managers, and the delayed calls are owned by the level.
 */
#include "match3/rules/Squares.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Pool.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/view/pieces/ContainerController.h"

namespace Match3 {
namespace {

const ContainerModel* ContainerAt(SquarePosition position) {
  const SquareModel* square = position.Square();
  return square ? square->container : nullptr;
}

}  // namespace

// IsPlayable comes first, as the square is dereferenced next.
bool IsSwapable(SquarePosition position) { return position.IsPlayable() && position.Square()->IsSwapable(); }

DropModel* DropAt(SquarePosition position) {
  const ContainerModel* container = ContainerAt(position);
  return container ? container->drop : nullptr;
}

DropModel* BareDropAt(SquarePosition position) {
  return HasObstacleAt(position) ? nullptr : DropAt(position);
}

ObstacleModel* PriorObstacleAt(SquarePosition position) {
  const ContainerModel* container = ContainerAt(position);
  return container ? container->GetPriorObstacle() : nullptr;
}

bool HasObstacleAt(SquarePosition position) {
  const ContainerModel* container = ContainerAt(position);
  return container && container->HasObstacle();
}

bool HasBarePowerUpAt(SquarePosition position) {
  const DropModel* drop = BareDropAt(position);
  return drop && drop->isPowerUp;
}

engine::Ref<DropController> DropViewAt(SquarePosition position) {
  const auto view = ContainerManager::Instance->GetContainerController(position);
  return view ? view->dropController : nullptr;
}

engine::Ref<ContainerController> MovableViewAt(SquarePosition position) {
  const auto view = ContainerManager::Instance->GetContainerController(position);
  // Null also for a view whose square cannot move; the square is read only once a view has been
  // found there.
  return view && position.Square()->CanMove() ? view : nullptr;
}

Positions PositionsInPlay() {
  Positions positions;
  for (const SquareModel* square : BoardManager::Instance->SquaresInPlay()) positions.push_back(square->pos);
  return positions;
}

Positions Playable(Positions positions) {
  std::erase_if(positions, [](SquarePosition at) { return !IsInPlay(at) || !at.IsPlayable(); });
  return positions;
}

Positions Around(SquarePosition center, std::span<const SquarePosition> offsets) {
  Positions positions;
  // Not filtered: a center at the edge gives positions off the board, which Playable can drop.
  for (const SquarePosition offset : offsets) positions.push_back(center + offset);
  return positions;
}

DropType RandomFirework() {
  return engine::Random::Range(0, 2) == 1 ? DropType::FireworkVertical : DropType::FireworkHorizontal;
}

void DiscardContainerAt(SquarePosition position) {
  ContainerManager& containers = *ContainerManager::Instance;
  // RemoveContainerAt takes the container off the square and returns the id by which it is then
  // destroyed.
  containers.DestroyContainerOf(containers.RemoveContainerAt(position.Square()));
}

// The square is held while what stood there goes: a piece that was falling into it ends its fall as its view
// goes, and asks gravity to fill the square, so that the piece above fell in only to be put over by the
// power-up, gone from the board and still counted on it.
void ReplaceWithPowerUp(SquarePosition position, DropType type) {
  engine::Pool::Of("CreatePowerUpParticle")
      ->Spawn(WorldPositionOf(position), BoardManager::Instance->animationsRoot);
  const std::string label = position.Label() + "Replace";
  BoardManager::Instance->LockSquare(position, label);
  DiscardContainerAt(position);
  BoardManager::Instance->UnlockSquare(position, label);
  DropManager::Instance->CreatePowerUp(position, type, /*isFast=*/true, nullptr, nullptr);
}

void After(float seconds, engine::Action<> callback) {
  engine::tween::DelayedCall(LevelLife::Owner(), seconds, std::move(callback));
}

void AfterRealSeconds(float seconds, engine::Action<> callback) {
  // Unscaled time keeps its pace when the game is slowed: at half speed, a delay of 1 takes two
  // real seconds with After and one with this.
  engine::tween::DelayedCall(LevelLife::Owner(), seconds, std::move(callback)).SetUnscaled();
}

}  // namespace Match3
