/*
 * Keeps the walls between squares in two maps: the model by its edge, for the rules that ask
 * whether a way is blocked, and the controller by its model, for the view. CreateWallModel fills
 * the first and CreateWallObjectFromModel the second; InitLevel does only the latter, so its
 * models have to be registered already. Breaking a single edge, a ring or the walls in play ends
 * in DecreaseWallBetween, which takes the wall out of both maps and then animates it.
 */
#include "match3/model/walls/WallManager.h"

#include "match3/model/board/BoardObjects.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/level/LevelModel.h"
#include "match3/view/borders/WallConnectors.h"
#include "match3/view/fixtures/WallController.h"

namespace Match3 {
namespace {

// An edge is known by its midpoint, doubled to make it whole.
SquarePosition EdgeBetween(SquarePosition a, SquarePosition b) { return {a.col + b.col, a.row + b.row}; }

int SquaredDistance(SquarePosition a, SquarePosition b) {
  return (a.col - b.col) * (a.col - b.col) + (a.row - b.row) * (a.row - b.row);
}

// Ring k has the edges both of whose squares lie within a squared distance of k * k + 1, but for those of the
// rings inside it.
bool IsOnRing(const WallModel& wall, SquarePosition center, int ring) {
  const int farther = std::max(SquaredDistance(wall.primaryPosition, center),
                               SquaredDistance(wall.secondaryPosition, center));
  // The limits for rings 0 to 4 are 1, 2, 5, 10 and 17. With the center at (0, 0), the wall
  // between (1, 0) and (2, 0) has farther 4, above 2 and within 5, so it is on ring 2. Ring 0
  // skips the lower limit, since reach(-1) is 2 and would rule out its edges.
  const auto reach = [](int k) { return k * k + 1; };
  return farther <= reach(ring) && (ring == 0 || farther > reach(ring - 1));
}

}  // namespace

ENGINE_COMPONENT(WallManager);

void WallManager::Fields(engine::Archive& a) {
  a("wallTransformRoot", wallTransformRoot);
  a("wallTemplate", wallTemplate);
  a("wallConnectorsController", wallConnectorsController);
}

void WallManager::InitLevel(const LevelModel& levelModel) {
  for (WallModel* wall : levelModel.walls) CreateWallObjectFromModel(wall);
}

void WallManager::Clear() {
  wallModels.clear();
  wallControllers.clear();
  wallConnectorsController->Clear();
  DespawnChildren(*wallTransformRoot);
}

WallModel* WallManager::CreateWallModel(SquarePosition position, ObstacleType wallType) {
  const std::optional<WallModel> wall = WallModelFactory::Create(wallType, position);
  // The right side of one square and the left side of the next are the same edge, so the second of
  // the two is refused.
  if (!wall || GetWallBetween(position, wall->secondaryPosition)) return nullptr;
  return wallModels[EdgeBetween(position, wall->secondaryPosition)] = LevelLife::Make<WallModel>(*wall);
}

void WallManager::CreateWallObjectFromModel(WallModel* wall) {
  const engine::Vec3 midpoint =
      (WorldPositionOf(wall->primaryPosition) + WorldPositionOf(wall->secondaryPosition)) * 0.5f;
  const auto controller =
      engine::Pool::Of(wallTemplate)->Spawn(midpoint, wallTransformRoot)->Get<WallController>();
  controller->SetModel(wall);
  wallControllers.emplace(wall, controller);
  UpdateConnectors(*wall);
}

void WallManager::CreateWall(SquarePosition position, ObstacleType wallType) {
  if (WallModel* wall = CreateWallModel(position, wallType)) CreateWallObjectFromModel(wall);
}

bool WallManager::IsWallBlockingBetween(SquarePosition primary, SquarePosition secondary) const {
  if (wallModels.empty()) return false;
  if (SquaredDistance(primary, secondary) != 2) return GetWallBetween(primary, secondary) != nullptr;

  // A diagonal step has two ways round. From (2, 2) to (3, 3) they pass (2, 3) and (3, 2); a wall
  // on either half closes a way, and both ways have to be closed to block the step.
  const auto isWalledThrough = [&](SquarePosition corner) {
    return GetWallBetween(primary, corner) || GetWallBetween(corner, secondary);
  };
  return isWalledThrough({primary.col, secondary.row}) && isWalledThrough({secondary.col, primary.row});
}

WallModel* WallManager::GetWallBetween(SquarePosition primary, SquarePosition secondary) const {
  // Without this test the key could mislead: (1, 0) and (4, 0) add up to (5, 0), the same as the
  // neighbours (2, 0) and (3, 0).
  if (SquaredDistance(primary, secondary) != 1) return nullptr;
  const auto found = wallModels.find(EdgeBetween(primary, secondary));
  return found == wallModels.end() ? nullptr : found->second;
}

void WallManager::DecreaseWallBetween(SquarePosition primary, SquarePosition secondary) {
  WallModel* wall = GetWallBetween(primary, secondary);
  if (!wall) return;

  const auto controller = wallControllers.at(wall);
  // Erased before the animation, so that the wall stops blocking at once and a second hit finds
  // nothing. The connectors are updated when the animation calls back.
  wallModels.erase(EdgeBetween(primary, secondary));
  wallControllers.erase(wall);
  controller->AnimateDestroy(LevelLife::Guard([this, wall] { UpdateConnectors(*wall); }),
                             [controller] { engine::Pool::Despawn(controller->node); });
}

void WallManager::TriggerAllWalls() {
  const BoardManager& board = *BoardManager::Instance;
  BreakWalls([&](const WallModel& wall) {
    return board.ValidatePosition(wall.primaryPosition) && board.ValidatePosition(wall.secondaryPosition);
  });
}

void WallManager::TriggerRing(SquarePosition center, int ring) {
  BreakWalls([&](const WallModel& wall) { return IsOnRing(wall, center, ring); });
}

void WallManager::BreakWalls(const std::function<bool(const WallModel&)>& isHit) {
  // Collected first, because DecreaseWallBetween erases from the map that this loop walks.
  std::vector<const WallModel*> hit;
  for (const auto& [wall, controller] : wallControllers) {
    if (isHit(*wall)) hit.push_back(wall);
  }
  for (const WallModel* wall : hit) DecreaseWallBetween(wall->primaryPosition, wall->secondaryPosition);
}

void WallManager::UpdateConnectors(const WallModel& wall) {
  wallConnectorsController->UpdateConnectorsAt(wall.primaryPosition);
  wallConnectorsController->UpdateConnectorsAt(wall.secondaryPosition);
}

}  // namespace Match3
