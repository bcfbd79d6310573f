/*
 * Finds falls from both ends. For a hole it searches upward, depth first, for a piece or spawn
 * point; for a piece it looks straight down first and diagonally after that. Both rest on
 * IsFallable, the rule for a single step. A look along the column decides whether a piece should
 * slide or leave the hole to what comes from above. The searches change nothing on the board, but
 * the side counters live on between calls.
 */
#include "match3/model/gravity/GravityPathSearcher.h"

#include "match3/model/board/BoardManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/walls/WallManager.h"

namespace Match3 {
namespace {

// Portals can lead in a circle, so the walks need a bound. If an exit is in row 5 and its entry in
// row 2 of the same empty column, going up from row 2 reaches row 5 and then row 2 again.
constexpr int MaxSteps = 100;

bool IsWalled(SquarePosition a, SquarePosition b) {
  return WallManager::Instance->IsWallBlockingBetween(a, b);
}

bool IsPortalExit(SquarePosition position) { return SpawnManager::Instance->IsPortalOutPoint(position); }

// Searches upward pass through portals.
SquarePosition GetUpPosition(SquarePosition position) {
  return IsPortalExit(position) ? SpawnManager::Instance->GetPortalInPointOf(position)
                                : position + SquarePosition::Up;
}

}  // namespace

bool GravityPathSearcher::IsFallable(SquarePosition from, SquarePosition to) {
  // The starting square need not hold a piece, so the test also serves for steps between empty
  // squares.
  if (!from.Square() || !to.IsPlayable() || !to.Square()->IsEmpty()) return false;
  if (BoardManager::Instance->IsLocked(to)) return false;
  const bool isDiagonal = from.row - to.row == 1 && from.col != to.col;
  // A spawn point gets its pieces from above and is not filled from the side.
  if (isDiagonal && SpawnManager::Instance->IsSpawnPoint(to)) return false;
  return !IsWalled(to, from);
}

GravityPathSearcher::CheckResult GravityPathSearcher::CheckNode(SquarePosition from, SquarePosition to) {
  if (!IsFallable(from, to)) return CheckResult::NotFound;
  // A piece that cannot move ends this branch of the search, though other branches stay on the
  // stack.
  if (!from.Square()->IsEmpty()) return from.Square()->CanMove() ? CheckResult::Found : CheckResult::NotFound;
  // An empty portal exit is no source in itself: the search goes on through it to the entry.
  return SpawnManager::Instance->IsSpawnPoint(from) && !IsPortalExit(from) ? CheckResult::Found
                                                                           : CheckResult::Continue;
}

// The last one pushed is examined first.
void GravityPathSearcher::PushSourcesOf(SquarePosition position) {
  std::array sides{SquarePosition::TopLeft, SquarePosition::TopRight};
  if (engine::Random::Range(0, 2) == 1) std::ranges::reverse(sides);
  for (const SquarePosition side : sides) emptySearchStack.push_back({position + side, position});
  // Pushed last, so everything reachable through the upper square is tried before either diagonal.
  emptySearchStack.push_back({GetUpPosition(position), position});
}

// The result is the source and not the route; the caller lets that piece find its own fall.
std::optional<SquarePosition> GravityPathSearcher::FindPathForEmpty(SquarePosition emptyPosition) {
  emptySearchStack.clear();
  PushSourcesOf(emptyPosition);
  for (int count = 0; count < MaxSteps && !emptySearchStack.empty(); ++count) {
    const auto [from, to] = emptySearchStack.back();
    emptySearchStack.pop_back();
    const CheckResult result = CheckNode(from, to);
    if (result == CheckResult::Found) return from;
    if (result == CheckResult::Continue) PushSourcesOf(from);
  }
  return std::nullopt;
}

// The walk starts with the square itself, so a movable piece already in it counts. Locks are not
// looked at.
bool GravityPathSearcher::SearchBasicMovable(SquarePosition position) {
  for (int count = 0; count < MaxSteps && position.IsPlayable(); ++count) {
    if (!position.Square()->IsEmpty()) return position.Square()->CanMove();
    if (SpawnManager::Instance->IsSpawnPoint(position)) {
      if (!IsPortalExit(position)) return true;
      position = SpawnManager::Instance->GetPortalInPointOf(position);
      continue;
    }
    const SquarePosition above = position + SquarePosition::Up;
    if (IsWalled(above, position)) return false;
    position = above;
  }
  return false;
}

bool GravityPathSearcher::SearchBasicEmpty(SquarePosition position) {
  for (int count = 0; count < MaxSteps && position.IsPlayable(); ++count) {
    const SquarePosition below = position + SquarePosition::Down;
    if (!below.IsPlayable() || IsWalled(below, position)) return false;
    if (!below.Square()->IsEmpty() && !below.Square()->CanMove()) return false;
    if (position.Square()->IsEmpty()) return true;
    position = below;
  }
  return false;
}

bool GravityPathSearcher::IsSideFallAvailable(SquarePosition target) {
  // A hole that will be filled from straight above is left to its own column.
  return target.IsPlayable() && target.Square()->IsEmpty() && !SearchBasicMovable(target);
}

std::optional<GravityPath> GravityPathSearcher::FindPathForMovable(SquarePosition movablePosition) {
  // The whole drop becomes one path: with rows 4 and 3 open below a piece in row 5, it goes from 5
  // to 3 directly.
  SquarePosition lowest = movablePosition;
  while (IsFallable(lowest, lowest + SquarePosition::Down)) lowest = lowest + SquarePosition::Down;
  if (lowest != movablePosition) return GravityPath{movablePosition, lowest};
  if (SearchBasicEmpty(movablePosition)) return std::nullopt;

  // The counter starts at random, so that squares do not all begin with the same side, and
  // advances even when neither side turns out to be open. Starting at 1, the right is tried first,
  // and at 2 the next time the left.
  const auto [sideIndex, isNew] = sideIndexes.try_emplace(movablePosition.hash);
  if (isNew) sideIndex->second = engine::Random::Range(0, 2);
  std::array sides{SquarePosition::BottomLeft, SquarePosition::BottomRight};
  if (sideIndex->second++ % 2 == 1) std::ranges::reverse(sides);

  for (const SquarePosition side : sides) {
    const SquarePosition target = movablePosition + side;
    if (IsFallable(movablePosition, target) && IsSideFallAvailable(target)) {
      return GravityPath{movablePosition, target, true};
    }
  }
  return std::nullopt;
}

}  // namespace Match3
