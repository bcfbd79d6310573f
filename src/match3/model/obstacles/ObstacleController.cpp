/*
 * Plays an obstacle's animations and carries out their consequences on the board. AnimateDestroy
 * and AnimateDecrease pack these into Callbacks, which go through Animate to AnimateTracked. There
 * nearEnd and startFall are tied to events of the clip, and immediateCompleteAnimation holds
 * whatever is still due. The clip's end and any interruption both go through Clear, so the
 * remaining callbacks run the same way in either case.
 */
#include "match3/model/obstacles/ObstacleController.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Pool.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/borders/RegionBorders.h"
#include "match3/view/common/Effects.h"
#include "match3/view/common/SortingLayerUtils.h"
#include "match3/view/obstacles/ObstacleAnimationComponent.h"
#include "match3/view/obstacles/ObstacleView.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/ContainerView.h"

namespace Match3 {
namespace {

constexpr int RaisedOrder = 15000;

void CountGoal(ObstacleType type, SquarePosition position) {
  using enum TargetType;
  const TargetType goal = ObstacleManager::GetTargetTypeForObstacle(type);
  // These goals are shown flying from the square; the others are added to the count directly.
  if (goal == Candle || goal == IceCream || goal == IceCreamSpecial || goal == Bowl) {
    TargetManager::Instance->CreateTween(WorldPositionOf(position), goal);
  } else {
    TargetManager::Instance->AddToTarget(goal, 1);
  }
}

// An almond goes to its goal with the last of its honey.
void ReleaseFromHoney(SquarePosition position) {
  const SquareModel& square = *position.Square();
  if (!square.HasDrop()) return;
  ObstacleManager::Instance->honeyBordersController->UpdateBordersAt(position);
  // The almond stays while any obstacle is left on its square.
  if (!square.Holds(DropType::Almond) || square.HasObstacle()) return;

  const auto fly = [](engine::Ref<engine::Node> almond) {
    if (almond) TargetManager::Instance->CreateTween(almond->Position(), TargetType::Almond);
  };
  DropManager::Instance->DestroyAlmond(
      position, nullptr, fly, [position] { GravityManager::Instance->CheckSquareGravity(position); });
}

void Refill(const ObstacleModel& destroyed, SquarePosition position) {
  GravityManager& gravity = *GravityManager::Instance;
  // A teacup that came to rest here while it was covered.
  if (gravity.IsStable(position) && gravity.CheckExitPoint(position)) return;

  // An obstacle that remains on the square rules out a match, unless the destroyed one was itself
  // movable and could be matched.
  const bool mayMatch = !position.Square()->HasObstacle() || (destroyed.isMovable && destroyed.allowMatch);
  // Gravity is checked here only if no match was looked for or none was found.
  if (!mayMatch || !MatchManager::Instance->CheckLocalMatch(position)) gravity.CheckSquareGravity(position);
}

// The guid of the container, if that is left with nothing and so detached.
int TakeOutOfContainer(ObstacleModel* obstacle, SquareModel* square) {
  const auto container = ContainerManager::Instance->GetContainerController(square);
  if (!container) return IdGenerator::Undefined;

  // The model and its controller leave the container together, so that its two lists agree.
  square->container->RemoveObstacleModel(obstacle);
  container->obstacleControllers.erase(obstacle);
  // A container with neither drop nor obstacle is detached now, but its guid goes back to
  // AnimateDestroy, which destroys it only when the animation is over.
  if (!square->HasDrop() && !square->HasObstacle())
    return ContainerManager::Instance->RemoveContainerAt(square);
  container->containerView->UpdateView();
  return IdGenerator::Undefined;
}

}  // namespace

ENGINE_COMPONENT(ObstacleController);

void ObstacleController::Fields(engine::Archive& a) {
  a("obstacleView", obstacleView);
  a("animationComponent", animationComponent);
  a("animator", animator);
  a("particleTemplate", particleTemplate);
}

void ObstacleController::SetModel(ObstacleModel* model) {
  obstacleModel = model;
  obstacleView->SetModel(model);
}

void ObstacleController::UpdateView() { obstacleView->SetObstacleType(Type()); }

void ObstacleController::SetOrderLayer(SquarePosition position) {
  // If both flags are set, the upward order wins.
  const bool isUpward = obstacleModel->enableCumulativeLayerOrderBL2TR;
  if (!isUpward && !obstacleModel->enableCumulativeLayerOrderTL2BR) return;
  const LevelModel& level = *BoardManager::Instance->currentLevel;
  const int row = isUpward ? position.row : level.height - position.row;
  // Gives each square its own order, row after row. On a board 9 wide and 9 high, column 2 of row
  // 3 gets 2 + 9 * 3 = 29 when upward, and 2 + 9 * 6 = 56 otherwise, each plus the view's base
  // order.
  obstacleView->SetOrderLayer(position.col + level.width * row + obstacleView->baseSortingOrder);
}

void ObstacleController::AnimateDestroy(SquarePosition position) {
  // The same label has to lock and unlock the square, so nearEnd keeps a copy.
  const std::string label = position.Label() + " ObstacleRemove";
  BoardManager::Instance->LockSquare(position, label);
  // It has to outlive its container's view.
  node->SetParent(BoardManager::Instance->animationsRoot, engine::Node::KeepWorldPose);

  ObstacleModel* model = obstacleModel;
  // Shared because onComplete is made before the guid is known: it is filled in after Animate has
  // been called and read when the animation ends.
  const auto detachedGuid = std::make_shared<int>(IdGenerator::Undefined);
  const auto nearEnd = [model, position, label] {
    // Unlocked in nearEnd, so the square is free by the time startFall refills it.
    BoardManager::Instance->UnlockSquare(position, label);
    CountGoal(model->type, position);
    if (model->type == ObstacleType::Honey1) ReleaseFromHoney(position);
  };
  const auto onComplete = [this, detachedGuid] {
    // Nothing may be left pending on a node that goes back to the pool for reuse.
    Clear();
    engine::Pool::Despawn(node);
    ContainerManager::Instance->DestroyContainerOf(*detachedGuid);
  };
  Animate({nearEnd, [model, position] { Refill(*model, position); }, onComplete});

  *detachedGuid = TakeOutOfContainer(model, position.Square());
  // Comes after the obstacle has left its container, so that the check sees the square without it.
  GnomeManager::Instance->CheckGnomeView(position);
}

void ObstacleController::AnimateDecrease(SquarePosition position) {
  // Both callbacks read obstacleModel when they run and so see the new model that the caller has
  // set by then. AnimateDestroy instead holds on to the model it started with.
  const auto nearEnd = [this, position] {
    if (const auto container = ContainerManager::Instance->GetContainerController(position)) {
      container->containerView->UpdateView();
    }
    // Only a movable obstacle can fall, so only then is gravity checked. The match waits for the
    // end of the animation.
    if (obstacleModel->isMovable) GravityManager::Instance->CheckSquareGravity(position);
  };
  const auto onComplete = [this, position] {
    if (obstacleModel->isMovable && obstacleModel->allowMatch)
      MatchManager::Instance->CheckLocalMatch(position);
  };
  Animate({.nearEnd = nearEnd, .onComplete = onComplete});
}

void ObstacleController::Animate(Callbacks callbacks) {
  // The particle and the state are both named now, while the old type is still set.
  SpawnParticle(StateName());
  AnimateTracked(std::move(callbacks));
}

void ObstacleController::AnimateTracked(Callbacks callbacks, std::string_view animationNamePostfix) {
  // Has to come before the registrations below: it finishes the previous animation, which clears
  // the events and would otherwise wipe out the new ones.
  Interrupt(animationNamePostfix);
  const std::string key =
      AnimationTracker::Instance->RegisterAnimation(node, "ObstacleDestroy " + StateName());

  // One shared copy for the clip's events and for the completion, so that a callback which has run
  // in one place is spent in the other.
  const auto due = std::make_shared<Callbacks>(std::move(callbacks));
  animationComponent->RegisterChangeSpriteEvent(LevelLife::Guard([due] { engine::CallOnce(due->nearEnd); }));
  animationComponent->RegisterStartFallEvent(LevelLife::Guard([due] { engine::CallOnce(due->startFall); }));
  // The normal end takes the same path as an interruption.
  animationComponent->RegisterAnimationCompleteEvent([this] { Clear(); });
  // Makes up for what the clip has not reached. Cut short after nearEnd, it still runs startFall
  // and onComplete; cut short before, it runs all three in order.
  immediateCompleteAnimation = LevelLife::Guard([this, due, key] {
    // Cleared first, so that a late event of this clip cannot reach the callbacks any more.
    animationComponent->ClearEvents();
    engine::CallOnce(due->nearEnd);
    engine::CallOnce(due->startFall);
    // Before onComplete, which may send the node back to its pool.
    AnimationTracker::Instance->UnregisterAnimation(key);
    engine::CallOnce(due->onComplete);
  });
}

void ObstacleController::AnimateRaised(Callbacks callbacks) {
  // The change is relative, so overlapping raises cancel out. A second raise brings +30000 for a
  // moment, then AnimateTracked finishes the first, which takes 15000 off again.
  SortingLayerUtils::IncreaseAllSortingOrders(node, RaisedOrder);
  callbacks.onComplete = [this, onComplete = callbacks.onComplete] {
    // Lowered before the caller's onComplete, so that a node going back to the pool has its usual
    // order.
    SortingLayerUtils::IncreaseAllSortingOrders(node, -RaisedOrder);
    onComplete();
  };
  AnimateTracked(std::move(callbacks));
}

void ObstacleController::AnimateGivingCoin(Callbacks callbacks, CoinGiverType giver, bool isRaised) {
  // The position is read when the coin leaves, not when the animation starts.
  const auto coin = std::make_shared<engine::Action<>>(
      [this, giver] { TargetManager::Instance->CreateCoinTween(node->Position(), giver); });
  callbacks.nearEnd = [coin, nearEnd = std::move(callbacks.nearEnd)] {
    // Does nothing if the clip's coin event has already sent the coin.
    engine::CallOnce(*coin);
    Notify(nearEnd);
  };
  isRaised ? AnimateRaised(std::move(callbacks)) : AnimateTracked(std::move(callbacks));
  // After the above, which clears the events of an animation that it cuts short.
  animationComponent.As<CoinGiverAnimationComponent>()->RegisterCoinTweenEvent(
      LevelLife::Guard([coin] { engine::CallOnce(*coin); }));
}

void ObstacleController::AnimateClick() { Interrupt("Click"); }

void ObstacleController::AnimateHint() { Interrupt("Hint"); }

void ObstacleController::AnimateIceCreamFallStop() { Interrupt("Drop"); }

void ObstacleController::AnimatePiggyBankFallStop() { Interrupt("Drop"); }

void ObstacleController::AnimatePopCornFallStop() {
  Interrupt("Drop");
  SpawnParticle(StateName("Tap"));
}

void ObstacleController::FreezeAnimation() {
  // Finishes a running hit first, since the clip that would have ended it is about to be replaced.
  Clear();
  // One state name for all types, without the type in front, so it goes to Play directly.
  Play("Freeze");
}

void ObstacleController::ContinueIdle() {
  // Anything but a frozen obstacle is left alone, so a running hit or click is not cut short.
  if (animator->IsIn("Freeze")) ResetAnimation();
}

void ObstacleController::ResetAnimation() { Interrupt("Idle"); }

// Does nothing when no hit animation is running.
void ObstacleController::Clear() { engine::CallOnce(immediateCompleteAnimation); }

void ObstacleController::Interrupt(std::string_view suffix) {
  Clear();
  Play(StateName(suffix));
}

std::string ObstacleController::StateName(std::string_view suffix) const {
  return engine::EnumName(Type()).append(suffix);
}

void ObstacleController::Play(std::string_view state) { PlayState(*animator, state); }

void ObstacleController::SpawnParticle(std::string_view state) {
  // Without a template there is simply no particle.
  if (particleTemplate) SpawnEffect(particleTemplate, node->Position(), state);
}

SquarePosition ObstacleController::CurrentSquare() const {
  // Worked out from where the node is now, so it is right only while the node stands at its
  // square.
  return BoardManager::Instance->RealPositionToSquarePosition(node->Position());
}

engine::Ref<ContainerController> ObstacleController::CurrentContainer() const {
  return ContainerManager::Instance->GetContainerController(CurrentSquare());
}

void ObstacleController::OnPointerDown(const engine::PointerEvent&) {
  // Taken first: the answer finishes a running destroy, which sends this back to its pool.
  const SquarePosition square = CurrentSquare();
  if (OnTouch()) PlayerControlManager::Instance->OnClick(square);
}

}  // namespace Match3
