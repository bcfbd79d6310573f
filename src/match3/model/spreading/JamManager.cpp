/*
 * Grows jam by at most one square each time it acts. RegisterMove starts a routine that waits for
 * the animations to rest and then calls Act, which looks for a jam with a free neighbour, in
 * random order, and has CreateJam put new jam there. Clear stops the routine while it waits. The
 * new square stays locked, and its animation registered, until the effect completes.
 */
#include "match3/model/spreading/JamManager.h"

#include "match3/model/IEnumerableExtensions.h"
#include "match3/model/board/BoardObjects.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/borders/RegionBorders.h"
#include "match3/view/fixtures/JamActionController.h"

namespace Match3 {
namespace {

constexpr std::string_view LockLabel = "JamCreation";

bool CanSpread() {
  return LimitManager::Instance->GetBoardCount(ObstacleType::Jam1) > 0 && !StateManager::Instance->HasEnded();
}

// The target has to be playable before its square is read. It takes jam when it is empty or holds
// a drop with no obstacle over it, other than CookieAnimal1, and when no lock, wall or
// disableJamSpread stands against it.
bool IsAvailable(SquarePosition from, SquarePosition to) {
  const BoardManager& board = *BoardManager::Instance;
  if (!to.IsPlayable() || !board.ValidatePosition(to) || board.IsLocked(to)) return false;
  const SquareModel& square = *to.Square();
  if (square.disableJamSpread || WallManager::Instance->IsWallBlockingBetween(from, to)) return false;
  return square.IsEmpty() ||
         (square.HasDrop() && !square.HasObstacle() && !square.Holds(DropType::CookieAnimal1));
}

}  // namespace

ENGINE_COMPONENT(JamManager);

void JamManager::Fields(engine::Archive& a) { a("jamActionTemplate", jamActionTemplate); }

void JamManager::InitLevel() { neigborLookUpPositions = SquarePosition::FourNeighbours; }

void JamManager::RegisterMove() {
  if (!CanSpread()) return;
  if (action.IsRunning()) {
    // The move before never came to rest: it has its spread now.
    action.Stop();
    Act();
  }
  action = Run(SpreadAtRest());
}

engine::Routine JamManager::SpreadAtRest() {
  co_await AnimationTracker::UntilRest();
  Act();
}

void JamManager::Act() {
  // Asked again, because the level may have ended or the last jam gone while the routine waited.
  if (!CanSpread()) return;
  std::vector<SquarePosition> jamPositions;
  for (const auto& jam : ObstacleManager::Instance->FindInFront(ObstacleType::Jam1)) {
    const SquarePosition position = jam->obstacleModel->position;
    if (!BoardManager::Instance->IsLocked(position)) jamPositions.push_back(position);
  }
  if (jamPositions.empty()) return;

  // Both lists are shuffled so that neither jams nor directions are favoured. Three unlocked jams
  // give up to twelve pairs to try; the first available one ends the search, and if there is none,
  // nothing spreads.
  IEnumerableExtensions::Shuffle(jamPositions);
  IEnumerableExtensions::Shuffle(neigborLookUpPositions);
  for (const SquarePosition from : jamPositions) {
    for (const SquarePosition direction : neigborLookUpPositions) {
      if (IsAvailable(from, from + direction)) return CreateJam(from, from + direction);
    }
  }
}

void JamManager::CreateJam(SquarePosition from, SquarePosition to) {
  BoardManager::Instance->LockSquare(to, LockLabel);
  const std::string key =
      AnimationTracker::Instance->RegisterAnimation(from.Label() + to.Label() + " JamCreation");

  // The covered container leaves the square now, which frees it for the jam model, but is
  // destroyed by its guid when the effect completes.
  const int coveredGuid = ContainerManager::Instance->RemoveContainerAt(to.Square());
  ObstacleManager& obstacles = *ObstacleManager::Instance;
  obstacles.CreateObstacleObjectFromModel(to, obstacles.CreateObstacleModel(to.Square(), ObstacleType::Jam1),
                                          false);
  GnomeManager::Instance->CheckGnomeView(to);

  const auto effect = SpawnAt(jamActionTemplate, to, BoardManager::Instance->animationsRoot);
  effect->Get<JamActionController>()->Init(from, to);
  TargetManager::Instance->AddToGoal(TargetType::Jam, 1);
  effect->Get<JamActionAnimationComponent>()->RegisterAnimationCompleteEvent(LevelLife::Guard([=] {
    BoardManager::Instance->UnlockSquare(to, LockLabel);
    ContainerManager::Instance->DestroyContainerOf(coveredGuid);
    ObstacleManager::Instance->jamBordersController->UpdateBordersAt(to);
    AnimationTracker::Instance->UnregisterAnimation(key);
    engine::Pool::Despawn(effect);
  }));
}

}  // namespace Match3
