/*
 * Builds drops in two steps, first the model in the square's container and then the pooled view
 * that shows it, and takes them away again with an animation. The removal methods start the
 * animation, hit the neighbouring squares where the cause calls for it, and detach the container
 * from its square before the animation has to be over. The detached views are later found by the
 * container's guid, because the square may hold a new container by then. Callbacks handed to
 * animations go through LevelLife::Guard, and the batch methods join many of them into one.
 */
#include "match3/model/drops/DropManager.h"

#include "engine/render/Sprite.h"
#include "match3/model/board/BoardObjects.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/view/common/AnimationCompleteComponent.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/ContainerView.h"
#include "match3/view/pieces/DropController.h"
#include "match3/view/pieces/DropView.h"

namespace Match3 {
namespace {

using Callback = DropManager::Callback;

// This is the view side of a container. The methods below take a null result to mean that the
// square has nothing to remove.
engine::Ref<ContainerController> ContainerAt(SquarePosition position) {
  return ContainerManager::Instance->GetContainerController(position);
}

Callback Guarded(Callback callback) {
  return LevelLife::Guard([callback = std::move(callback)] { Notify(callback); });
}

// The completion of an animation during which the square's present container is detached.
Callback DestroyViewsThen(const SquareModel& square, Callback onComplete) {
  // The guid is read now, while the container is still on the square, so this must be called
  // before RemoveContainerAt. At the end of the animation square.container may be null or belong
  // to a refill.
  return LevelLife::Guard([guid = square.container->guid, onComplete = std::move(onComplete)] {
    ContainerManager::Instance->DestroyContainerOf(guid);
    Notify(onComplete);
  });
}

DropType TypeOn(const SquareModel& square) { return square.HasDrop() ? square.Drop()->type : DropType::None; }

// Callers read the type before they remove anything, since TypeOn would give None for a square
// that has been emptied.
void HitNeighbours(SquarePosition position, DropType type) {
  TriggerRouter::TriggerAround(position, TriggerSource::DropDestroy, type);
}

// Calls back at once, and answers true, when there is nothing to destroy.
bool FinishIfEmpty(SquarePosition position, const Callback& nearEnd, const Callback& onComplete) {
  if (ContainerAt(position)) return false;
  Notify(nearEnd);
  Notify(onComplete);
  return true;
}

// Shared by the power-up and rainbow removals, which differ only in the controller method passed
// as animate. The animation starts while the container is still on its square, then the neighbours
// are hit, and only then is the container detached.
void DestroyInPlace(SquarePosition position, void (ContainerController::*animate)(Callback, Callback),
                    Callback nearEnd, Callback onComplete) {
  if (FinishIfEmpty(position, nearEnd, onComplete)) return;
  SquareModel* square = position.Square();
  const DropType type = TypeOn(*square);
  (*ContainerAt(position).*animate)(Guarded(std::move(nearEnd)),
                                    DestroyViewsThen(*square, std::move(onComplete)));
  HitNeighbours(position, type);
  ContainerManager::Instance->RemoveContainerAt(square);
}

// A drop that a goal takes is not blown away: it vanishes, and its picture flies instead.
template <class Animate>
void BlowAway(SquareModel* square, Callback nearEnd, Callback onComplete, Animate animate) {
  // The type, the drop controller and the guid inside onComplete all come from the container, so
  // they are fetched before RemoveContainerAt takes it off the square. Unlike DestroyInPlace, this
  // detaches first and animates the drop alone.
  const DropType type = TypeOn(*square);
  const auto drop = ContainerAt(square->pos)->dropController;
  nearEnd = Guarded(std::move(nearEnd));
  onComplete = DestroyViewsThen(*square, std::move(onComplete));
  ContainerManager::Instance->RemoveContainerAt(square);
  if (TargetManager::Instance->CanAdd(type)) {
    drop->ImmediateDestroy(std::move(nearEnd), std::move(onComplete));
  } else {
    animate(*drop, std::move(nearEnd), std::move(onComplete));
  }
  // The neighbours are hit whichever way the drop vanished, and with the type saved above, as the
  // square no longer has it.
  HitNeighbours(square->pos, type);
}

// RemoveDrop and MergeDrop do not call back for an empty square. Leaving such squares in a batch
// would keep its count from ever being reached.
std::vector<SquarePosition> Occupied(std::vector<SquarePosition> positions) {
  std::erase_if(positions, [](SquarePosition position) { return !ContainerAt(position); });
  return positions;
}

}  // namespace

ENGINE_COMPONENT(DropManager);

void DropManager::Fields(engine::Archive& a) {
  a("almondTweenSprite", almondTweenSprite);
  a("iceCreamTweenSprite", iceCreamTweenSprite);
  a("iceCreamSpecialTweenSprite", iceCreamSpecialTweenSprite);
  a("almondTemplate", almondTemplate);
  a("bombTemplate", bombTemplate);
  a("fireworkTemplate", fireworkTemplate);
  a("rainbowTemplate", rainbowTemplate);
  a("planeTemplate", planeTemplate);
  a("doublePlaneTemplate", doublePlaneTemplate);
  a("colorDropTemplate", colorDropTemplate);
  a("teacupTemplate", teacupTemplate);
}

// Only views are made here, so the level's drop models must already be in their squares. Squares
// without a drop are skipped.
void DropManager::InitLevel(const LevelModel& levelModel) {
  for (const SquareModel* square : levelModel.squares) CreateDropObjectFromModel(square->pos);
}

void DropManager::CreateDropModel(SquareModel* square, DropType dropType, bool isStable) {
  // None leaves the square as it was and does not even create a container.
  if (dropType == DropType::None) return;
  ContainerManager::Instance->CreateContainerModel(square);
  ContainerModel& container = *square->container;
  container.stable = isStable;
  container.drop =
      dropType == DropType::RandomColor ? DrawUnmatchedColor(square) : DropModelFactory::Create(dropType);

  // Only a drop that was really created is counted. For a container that also has an obstacle, a
  // failed draw leaves the obstacle in place without a drop.
  if (container.drop) {
    LimitManager::Instance->AddToCounter(*square, container.drop->type);
  } else if (!container.HasObstacle()) {
    square->container = nullptr;  // the level has no colours to draw from
  }
}

// Each colour is tried on the square itself. When all of them make a match, the last one stays.
DropModel* DropManager::DrawUnmatchedColor(SquareModel* square) const {
  DropModel* drop = nullptr;
  // Works on a copy of the level's set and drops each failed colour from it, so the loop ends
  // after at most one try per colour. With red, blue and green, a red that matches leaves blue and
  // green for the next draw. An empty set returns null at once.
  for (DropSetModel untried = *levelManager->currentDropSetModel; !untried.dropTypes.empty();) {
    // The candidate is put into the container before the test, because CheckInitialBoardMatches
    // gets only a position and has to find the drop on the board.
    drop = square->container->drop = DropModelFactory::Create(untried.GetRandomDropType());
    if (!drop || !MatchManager::Instance->CheckInitialBoardMatches(square->pos)) break;
    untried = untried.GetSubDropSet(drop->type);
  }
  return drop;
}

void DropManager::CreateDropObjectFromModel(SquarePosition position) {
  SquareModel* square = position.Square();
  if (!square->HasDrop()) return;

  // The container's view has to exist first, since the drop's node is spawned under its
  // contentRoot.
  ContainerManager::Instance->CreateContainerObjFromModel(square);
  const auto container = ContainerAt(position);
  const auto drop =
      SpawnInside(GetDropTemplate(square->Drop()->type), container->contentRoot)->Get<DropController>();
  drop->SetDrop(square->Drop());
  // The removal methods reach the drop's view through this link, and CreatePowerUp uses it to find
  // the view it replaces.
  container->dropController = drop;
  drop->view->ResetSpriteRotations();
  container->containerView->UpdateView();
}

const DropManager::TemplateRef& DropManager::GetDropTemplate(DropType type) const {
  switch (type) {
    case DropType::CookieAnimal1:
      return teacupTemplate;
    case DropType::Bomb:
      return bombTemplate;
    case DropType::FireworkHorizontal:
    case DropType::FireworkVertical:
      return fireworkTemplate;
    case DropType::Rainbow:
      return rainbowTemplate;
    case DropType::Plane:
      // The choice is made when the view is spawned, so a plane already on the board keeps its
      // look when the booster's state changes.
      return BoosterManager::Instance->IsDoublePlaneActive() ? doublePlaneTemplate : planeTemplate;
    case DropType::Almond:
      return almondTemplate;
    // Colours share one template and get their look from the model passed to SetDrop. Any type not
    // listed above lands here too.
    default:
      return colorDropTemplate;
  }
}

void DropManager::CreateDrop(SquarePosition position, DropType dropType, bool isStable) {
  // CreateDropModel makes this check too, but without it here None on a square with a drop would
  // go on to spawn a second view for that drop.
  if (dropType == DropType::None) return;
  CreateDropModel(position.Square(), dropType, isStable);
  CreateDropObjectFromModel(position);
}

void DropManager::CreatePowerUp(SquarePosition position, DropType dropType, bool isFast, Callback nearEnd,
                                Callback onComplete) {
  // The old view is cleared and returned to the pool first, as CreateDrop spawns another and
  // overwrites the container's dropController.
  if (position.Square()->HasDrop()) {
    const auto replaced = ContainerAt(position)->dropController;
    replaced->Clear();
    engine::Pool::Despawn(replaced->node);
  }
  CreateDrop(position, dropType, true);
  // The factory makes colours matchable, so this switches it off for whatever type was passed in.
  position.Square()->Drop()->isMatchable = false;

  // Unlocking uses the same label as locking, for example "[3,5]PowerUpSpawn", so it is built once
  // and captured by the callback.
  const std::string label = position.Label() + "PowerUpSpawn";
  BoardManager::Instance->LockSquare(position, label);
  // The square is unlocked before the caller hears of nearEnd, so the caller may use it straight
  // away.
  auto release = LevelLife::Guard([position, label, nearEnd = std::move(nearEnd)] {
    BoardManager::Instance->UnlockSquare(position, label);
    Notify(nearEnd);
  });
  // The lock is already in place when the animation starts, so the release callback always has
  // something to undo.
  ContainerAt(position)->AnimateSpawnPowerUp(position, isFast, std::move(release),
                                             Guarded(std::move(onComplete)));
}

void DropManager::RemoveDrop(SquarePosition position, Callback nearEnd, Callback onComplete,
                             bool triggerAround) {
  const auto container = ContainerAt(position);
  if (!container) return;

  SquareModel* square = position.Square();
  // Type and guid are taken before the animation and the neighbour hits, which may change what is
  // on the square.
  const DropType type = TypeOn(*square);
  auto finish = LevelLife::Guard([guid = square->container->guid, onComplete = std::move(onComplete)] {
    Notify(onComplete);
    ContainerManager::Instance->DestroyContainerOf(guid);
  });
  container->AnimateDestroy(Guarded(std::move(nearEnd)), std::move(finish));
  if (triggerAround) HitNeighbours(position, type);
  // A container that also holds an obstacle stays on its square.
  if (!square->HasObstacle()) ContainerManager::Instance->RemoveContainerAt(square);
}

void DropManager::MergeDrop(SquarePosition from, SquarePosition to, Callback onComplete) {
  const auto container = ContainerAt(from);
  if (!container) return;

  SquareModel* square = from.Square();
  const DropType type = TypeOn(*square);
  container->AnimateCreatePowerUp(from, to, DestroyViewsThen(*square, std::move(onComplete)));
  BoardManager::Instance->AnimateSquareView(from);
  HitNeighbours(from, type);
  // Checked after the neighbours were hit, because the square's content may have changed since the
  // start. A container with an obstacle stays where it is.
  if (square->IsEmpty() || square->HasObstacle()) return;

  square->container->drop = nullptr;  // so it stays counted
  ContainerManager::Instance->RemoveContainerAt(square);
}

// The batches count one more than they start and report that one themselves, which covers an empty batch.
void DropManager::RemoveDrops(const std::vector<SquarePosition>& positions, Callback nearEnd,
                              Callback onComplete) {
  // Filtering comes before counting, so that the count matches the calls that will report back.
  // For three positions of which one is empty, two drops are removed and each batch waits for
  // three reports, the last being the direct call below.
  const std::vector<SquarePosition> occupied = Occupied(positions);
  nearEnd = LevelLife::AfterAll(static_cast<int>(occupied.size()) + 1, std::move(nearEnd));
  onComplete = LevelLife::AfterAll(static_cast<int>(occupied.size()) + 1, std::move(onComplete));
  for (const SquarePosition position : occupied) RemoveDrop(position, nearEnd, onComplete, true);
  nearEnd();
  onComplete();
}

void DropManager::MergeDrops(const std::vector<SquarePosition>& fromPositions, SquarePosition to,
                             Callback onComplete) {
  const std::vector<SquarePosition> occupied = Occupied(fromPositions);
  // MergeDrop has no nearEnd, so a single count is enough here.
  onComplete = LevelLife::AfterAll(static_cast<int>(occupied.size()) + 1, std::move(onComplete));
  for (const SquarePosition from : occupied) MergeDrop(from, to, onComplete);
  onComplete();
}

void DropManager::DestroyDropByPowerUp(SquarePosition position, Callback nearEnd, Callback onComplete) {
  DestroyInPlace(position, &ContainerController::AnimatePowerUpDestroy, std::move(nearEnd),
                 std::move(onComplete));
}

void DropManager::DestroyDropByRainbow(SquarePosition position, Callback nearEnd, Callback onComplete) {
  DestroyInPlace(position, &ContainerController::AnimateRainbowDestroy, std::move(nearEnd),
                 std::move(onComplete));
}

void DropManager::DestroyAlmond(SquarePosition position, Callback nearEnd,
                                engine::Action<engine::Ref<engine::Node>> onStartTween, Callback onComplete) {
  // Checked first because the code below uses the controller and the square's container without
  // testing them.
  if (FinishIfEmpty(position, nearEnd, onComplete)) return;
  SquareModel* square = position.Square();
  ContainerAt(position)->AnimateAlmondDestroy(Guarded(std::move(nearEnd)),
                                              LevelLife::Guard(std::move(onStartTween)),
                                              DestroyViewsThen(*square, std::move(onComplete)));
  // An almond's removal does not hit the neighbours, unlike the other Destroy methods.
  ContainerManager::Instance->RemoveContainerAt(square);
}

void DropManager::DestroyDropByFirework(SquareModel* squareModelToRemove, int diffCol, int diffRow,
                                        Callback nearEnd, Callback onComplete) {
  // BlowAway calls the lambda before it returns, so capturing the parameters by reference is
  // enough. The pack stands for nearEnd and onComplete, in that order.
  BlowAway(squareModelToRemove, std::move(nearEnd), std::move(onComplete),
           [&](DropController& drop, auto... callbacks) {
             drop.AnimateFireworkDestroy(diffCol, diffRow, std::move(callbacks)...);
           });
}

void DropManager::DestroyDropByBomb(int stage, SquarePosition bombPosition, SquarePosition position,
                                    Callback nearEnd, Callback onComplete) {
  BlowAway(position.Square(), std::move(nearEnd), std::move(onComplete),
           [&](DropController& drop, auto... callbacks) {
             drop.AnimateBombStageDestroy(stage, true, bombPosition, position, std::move(callbacks)...);
           });
}

void DropManager::DestroyDropByRainbowRainbow(SquarePosition comboPosition, SquarePosition position,
                                              Callback nearEnd, Callback onComplete) {
  BlowAway(position.Square(), std::move(nearEnd), std::move(onComplete),
           [&](DropController& drop, auto... callbacks) {
             drop.AnimateRainbowRainbowDestroy(comboPosition, position, std::move(callbacks)...);
           });
}

}  // namespace Match3
