/*
 * Settles the board one check at a time: an empty square pulls in a piece or wakes a spawn point,
 * and a piece falls, enters a portal or becomes stable. Fall moves the container in the model at
 * once and locks the landing square while the view catches up. Its callbacks then check the square
 * left behind and the landing square, which is how one movement sets off the next. Becoming stable
 * is also the moment when a teacup on an exit is collected.
 */
#include "match3/model/gravity/GravityManager.h"

#include <map>

#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/sound/AudioPool.h"

namespace Match3 {

ENGINE_COMPONENT(GravityManager);

void GravityManager::EnableGravity() {
  // The flag has to go first, since CheckSquareGravity refuses everything while it is set.
  disableGravity = false;
  std::vector<SquarePosition> playable;
  for (const SquareModel* square : BoardManager::Instance->GetAllSquares()) {
    if (square->type != SquareType::None) playable.push_back(square->pos);
  }
  CheckSquareGravities(playable);
}

bool GravityManager::SearchTopSquare(SquarePosition position) const {
  return GravityPathSearcher::SearchBasicMovable(position);
}

void GravityManager::CheckSquareGravities(const std::vector<SquarePosition>& positions) {
  std::vector<SquarePosition> spawnPoints, holes, movables;
  for (const SquarePosition position : positions) {
    const SquareModel* square = position.Square();
    if (!square) continue;
    if (square->IsEmpty()) {
      (SpawnManager::Instance->IsSpawnPoint(position) ? spawnPoints : holes).push_back(position);
    } else if (square->CanMove()) {
      movables.push_back(position);
    }
  }

  // Lower pieces go first so that each clears the way for the one above. With a hole in row 1 and
  // pieces in rows 2 and 3, the piece in row 2 falls and empties its square at once, and the one
  // in row 3 can then follow into it.
  std::ranges::stable_sort(movables, std::less(), &SquarePosition::row);
  for (const SquarePosition position : movables) CheckSquareGravity(position);
  for (const SquarePosition position : spawnPoints) SpawnManager::Instance->ActSpawner(position);
  CheckHoles(spawnPoints, std::move(holes));
}

// Of a vertical run of holes only the top one looks for a source, since a piece falls as far as it can.
void GravityManager::CheckHoles(const std::vector<SquarePosition>& spawnPoints,
                                std::vector<SquarePosition> holes) {
  std::map<int, int> servedRows;  // by column: the lowest row that is known to be taken care of
  for (const SquarePosition position : spawnPoints) servedRows.emplace(position.col, position.row);

  // From the top down. If holes are in rows 5, 4 and 3 and a piece waits in row 6, the check of
  // row 5 drops it straight to row 3; rows 4 and 3 are then passed over as parts of the same run.
  std::ranges::stable_sort(holes, std::greater(), &SquarePosition::row);
  for (const SquarePosition hole : holes) {
    const auto served = servedRows.find(hole.col);
    if (served == servedRows.end() || served->second > hole.row + 1) {
      // A failed check is not recorded, so the next hole down still looks for a source of its own,
      // perhaps a diagonal one.
      if (CheckSquareGravity(hole)) servedRows[hole.col] = hole.row;
      continue;
    }
    // The hole above must still be empty, unlocked and not walled off; otherwise nothing comes
    // through it and this hole is checked itself.
    const bool isInRun =
        served->second == hole.row + 1 && GravityPathSearcher::IsFallable(hole, hole + SquarePosition::Up);
    served->second = hole.row;
    if (!isInRun) CheckSquareGravity(hole);
  }
}

bool GravityManager::CheckSquareGravity(SquarePosition position) {
  if (disableGravity || !position.Square() || BoardManager::Instance->IsLocked(position)) return false;
  return position.Square()->IsEmpty() ? CheckEmptyGravity(position) : CheckMovableGravity(position);
}

bool GravityManager::CheckEmptyGravity(SquarePosition position) {
  // Without a source the square stands in for itself, which leaves the case that it is a spawn
  // point.
  const SquarePosition source = gravityPathSearcher.FindPathForEmpty(position).value_or(position);
  if (!source.Square()->IsEmpty()) return CheckMovableGravity(source);
  if (!SpawnManager::Instance->IsSpawnPoint(source)) return false;
  SpawnManager::Instance->ActSpawner(source);
  return true;
}

bool GravityManager::CheckMovableGravity(SquarePosition position) {
  if (BoardManager::Instance->IsLocked(position) || !position.Square()->CanMove()) return false;
  if (const auto path = gravityPathSearcher.FindPathForMovable(position)) {
    Fall(*path);
    // A fall has already taken the container out of this square, so this affects one that Fall
    // left in place because it was still moving.
    SetUnstable(position);
    return true;
  }
  SpawnManager& spawns = *SpawnManager::Instance;
  if (spawns.IsPortalInPoint(position) && spawns.ActPortal(position)) return true;
  SetStable(position);
  return false;
}

void GravityManager::Fall(const GravityPath& path) {
  const SquarePosition from = path.from;
  const SquarePosition to = path.to;
  const auto container = ContainerManager::Instance->GetContainerController(from);
  if (container->isMoving) return;  // the end of that movement checks it again

  const std::string label = from.Label() + to.Label();
  // The same label has to be used for unlocking in onComplete.
  BoardManager::Instance->LockSquare(to, label);
  // This must come before the container is handed over below, because it finds the container
  // through its square.
  SetUnstable(from);
  const std::string key = AnimationTracker::Instance->RegisterAnimation(container->node, "Fall " + label);

  const auto nearEnd = [this, from] { RefillBehind(from); };
  const auto onComplete = [this, to, label, container] {
    BoardManager::Instance->UnlockSquare(to, label);
    CheckSquareGravity(to);
    // A piece that falls on keeps its speed.
    if (container && !to.Square()->IsEmpty()) container->lastCurveIndex = 0;
  };
  const auto matchCheck = [this, to, key] {
    // A piece that falls on from here is not stable yet and gets its match check at a later
    // landing. The animation is unregistered either way.
    if (IsStable(to)) MatchManager::Instance->CheckLocalMatch(to);
    AnimationTracker::Instance->UnregisterAnimation(key);
  };
  container->AnimateTo(path, LevelLife::Guard(nearEnd), LevelLife::Guard(onComplete),
                       LevelLife::Guard(matchCheck));
  // From here on the model shows the piece at its goal, so the square it left can be refilled
  // while the view is still moving.
  to.Square()->container = std::exchange(from.Square()->container, nullptr);
}

void GravityManager::RefillBehind(SquarePosition from) {
  // The sides get a turn only if nothing moved for the square itself. Their order is random so
  // that neither is favoured, and a side off the board is simply refused by CheckSquareGravity.
  if (CheckSquareGravity(from)) return;
  const SquarePosition firstSide =
      engine::Random::Range(0, 2) == 1 ? SquarePosition::Right : SquarePosition::Left;
  CheckSquareGravity(from + firstSide);
  CheckSquareGravity(from - firstSide);
}

void GravityManager::SetStable(SquarePosition position) {
  ContainerModel* container = position.Square()->container;
  // A piece that is stable already stops here, so the exit check and the stop animation run once
  // for each landing.
  if (!container || container->stable) return;
  container->stable = true;
  if (!CheckExitPoint(position))
    ContainerManager::Instance->GetContainerController(position)->AnimateFallStop();
}

void GravityManager::SetUnstable(SquarePosition position) {
  if (ContainerModel* container = position.Square()->container) container->stable = false;
}

bool GravityManager::IsStable(SquarePosition position) const {
  // The order of the tests matters: the container is read only when the square is known to hold
  // one.
  return !position.IsPlayable() || position.Square()->IsEmpty() || position.Square()->container->stable;
}

bool GravityManager::CheckExitPoint(SquarePosition position) {
  const SquareModel& square = *position.Square();
  if (!square.isExitPoint || !square.Holds(DropType::CookieAnimal1) || square.HasObstacle()) return false;

  const std::string label = position.Label() + " CookieAnimal";
  // The lock keeps other pieces out until the removal is nearly over; nearEnd lifts it and then
  // asks for a new piece, in that order, since a locked square is not checked.
  BoardManager::Instance->LockSquare(position, label);
  const auto nearEnd = [this, position, label] {
    BoardManager::Instance->UnlockSquare(position, label);
    CheckSquareGravity(position);
  };
  DropManager::Instance->RemoveDrop(position, nearEnd, nullptr, false);
  TargetManager::Instance->CreateTween(position, DropType::CookieAnimal1);
  AudioPool::Instance->Play(Match3AudioType::TeaCupDestroy);
  return true;
}

}  // namespace Match3
