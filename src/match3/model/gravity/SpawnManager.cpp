/*
 * Feeds new pieces into the board and passes pieces through portals. Init registers portals and
 * spawn points, and ActSpawner then starts a routine on a spawn point, or sends a portal exit's
 * request to its entry. A routine creates each piece on the square above and leaves the rest to
 * GravityManager, repeating until the spawn point is filled. A portal works the same way: the
 * original sinks into the entry while a copy appears above the exit and falls in. Init only adds
 * to the collections, so Clear has to run between levels.
 */
#include "match3/model/gravity/SpawnManager.h"

#include "match3/model/board/BoardObjects.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/gravity/SpawnPatternModel.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/fixtures/GeneratorController.h"
#include "match3/view/fixtures/PortalController.h"
#include "match3/view/pieces/ContainerController.h"
#include "session/progress/MetricsManager.h"

namespace Match3 {
namespace {

constexpr int CurveKeysInRow = 4;

bool IsWalledToward(SquarePosition position, SquarePosition direction) {
  return WallManager::Instance->IsWallBlockingBetween(position, position + direction);
}

bool IsFree(SquarePosition position) {
  // An empty square can still be locked, for instance while a collected teacup is being removed.
  return position.Square()->IsEmpty() && !BoardManager::Instance->IsLocked(position);
}

template <class Type>
bool IsWithinLimits(Type type) {
  return LimitManager::Instance->CheckBoardLimit(type) && LimitManager::Instance->CheckLevelLimit(type);
}

// Passing a portal does not count as a new piece.
void CopyContent(const ContainerModel& original, SquarePosition target) {
  if (original.drop) {
    DropManager::Instance->CreateDrop(target, original.drop->type, false);
    // Offsets the level count for the copy, as the line for each obstacle below does.
    LimitManager::Instance->DeleteFromLevelCounter(original.drop->type);
  }
  for (const ObstacleModel* obstacle : original.obstacles) {
    // Static obstacles do not travel with the piece.
    if (obstacle->isStatic) continue;
    ObstacleManager::Instance->CreateObstacleModel(target.Square(), obstacle->type);
    LimitManager::Instance->DeleteFromLevelCounter(obstacle->type);
  }
  ObstacleManager::Instance->CreateObstacleObjectsFromModel(target);
}

}  // namespace

ENGINE_COMPONENT(SpawnManager);

void SpawnManager::Fields(engine::Archive& a) {
  a("spawnDelay", spawnDelay);
  a("generatorTemplate", generatorTemplate);
  a("generatorTransformRoot", generatorTransformRoot);
  a("portalTemplate", portalTemplate);
  a("portalTransformRoot", portalTransformRoot);
}

void SpawnManager::Init(const LevelModel& levelModel) {
  disableSpawn = false;
  // This pointer and those given to the portal views refer into the level model, which must
  // therefore outlive their use.
  currentDropSet = &levelModel.dropSetModel;

  for (const PortalModel& portal : levelModel.portals) {
    const auto createEnd = [&](SquarePosition position, bool isIn) {
      const auto end = SpawnAt(portalTemplate, position, portalTransformRoot)->Get<PortalController>();
      end->SetModel(&portal, isIn);
      return end;
    };
    // Each end is stored under its own position and holds the position of the other, so a portal
    // can be followed both ways.
    portalInDict.emplace(portal.inPosition,
                         PortalEnd{portal.outPosition, createEnd(portal.inPosition, true)});
    portalOutDict.emplace(portal.outPosition,
                          PortalEnd{portal.inPosition, createEnd(portal.outPosition, false)});
  }

  for (SquareModel* square : levelModel.squares) {
    if (square->isSpawnPoint) AddSpawnPoint(square);
  }
  // Together with the types that AddSpawnPoint takes from the patterns, this gives the set of
  // drops that can appear. The two lists of the drop set run in parallel, and a type with
  // probability 0 is left out.
  for (std::size_t i = 0; i < currentDropSet->dropTypes.size(); ++i) {
    if (currentDropSet->dropProbabilities[i] > 0) dropTypeLimitMap.insert(currentDropSet->dropTypes[i]);
  }
}

void SpawnManager::AddSpawnPoint(SquareModel* square) {
  spawnPoints.push_back(square);
  // Every spawn point must have a pattern, as it is used without a check; a view of its own is
  // made only for a generator.
  const SpawnPatternModel& pattern = *square->spawnPattern;
  for (const SpawnPatternItem& item : pattern.patternItems) dropTypeLimitMap.insert(item.dropType);
  if (!pattern.isGenerator) return;

  const auto generator =
      SpawnAt(generatorTemplate, square->pos, generatorTransformRoot)->Get<GeneratorController>();
  generator->SetPattern(&pattern);
  generatorObjects.emplace(square->pos, generator);
}

void SpawnManager::Clear() {
  additionalDropMode = false;
  // The routines stop before the collections are emptied, because Spawn looks up its generator
  // there and expects to find it.
  StopSpawning();
  DiscardChildren(*portalTransformRoot);
  DiscardChildren(*generatorTransformRoot);
  portalInDict.clear();
  portalOutDict.clear();
  generatorObjects.clear();
  spawnPoints.clear();
  dropTypeLimitMap.clear();
}

bool SpawnManager::IsSpawnPoint(SquarePosition pos) const {
  const SquareModel* square = pos.Square();
  if (!square || !(square->isSpawnPoint || IsPortalOutPoint(pos))) return false;
  // New pieces come in from above, so a wall on that side shuts off a spawn point and a portal
  // exit alike.
  if (IsWalledToward(pos, SquarePosition::Up)) return false;
  if (square->isSpawnPoint) return true;
  // A portal exit counts as long as its entry is not blocked. An empty entry is good enough, since
  // a piece may still reach it.
  const SquareModel& entry = *GetPortalInPointOf(pos).Square();
  return entry.IsEmpty() || entry.CanMove();
}

bool SpawnManager::IsLimitedDrop(DropType dropType) const {
  // Limited means that neither the patterns nor the drop set can supply the type. Once the board
  // is Complete, the answer is false for every type.
  return !dropTypeLimitMap.contains(dropType) && StateManager::Instance->state != BoardState::Complete;
}

bool SpawnManager::IsSpawning() const {
  // Finished routines stay in the map, so having an entry does not mean that spawning goes on.
  return std::ranges::any_of(spawnRoutines, [](const auto& entry) { return entry.second.IsRunning(); });
}

void SpawnManager::DisableAllSpawners() {
  disableSpawn = true;
  StopSpawning();
}

void SpawnManager::EnableAllSpawners() {
  // Cleared before the loop, since ActSpawner does nothing while it is set.
  disableSpawn = false;
  for (const SquareModel* square : spawnPoints) ActSpawner(square->pos);
}

void SpawnManager::StopSpawning() {
  StopAllRoutines();
  spawnRoutines.clear();
}

// One routine at a time serves a spawn point, so repeated requests while it runs have no effect.
void SpawnManager::ActSpawner(SquarePosition position) {
  if (disableSpawn || !IsSpawnPoint(position)) return;
  if (IsPortalOutPoint(position)) {
    ActPortal(GetPortalInPointOf(position));
  } else if (!spawnRoutines[position].IsRunning()) {
    spawnRoutines[position] = Run(KeepSpawning(position));
  }
}

// Runs until Spawn returns false. With the spawn point in row 3 and rows 3, 2 and 1 empty, the
// pieces land in rows 1, 2 and 3 in turn, and the fourth call finds the spawn point taken and ends
// the routine. A later ActSpawner starts a new one.
engine::Routine SpawnManager::KeepSpawning(SquarePosition position) {
  while (Spawn(position)) co_await engine::Seconds(spawnDelay);
}

bool SpawnManager::Spawn(SquarePosition position) {
  if (position.Square()->type != SquareType::Base || !IsFree(position)) return false;

  const SquarePosition above = position + SquarePosition::Up;
  // The last piece has not left the square above yet. It gets another push, and returning true
  // makes the routine try again after the delay.
  if (!above.Square()->IsEmpty()) {
    GravityManager::Instance->CheckSquareGravity(above);
    return true;
  }

  SpawnPatternModel& pattern = *position.Square()->spawnPattern;
  const SpawnPatternItem item = ChooseItem(pattern);
  if (!CreateContainerForSpawn(position, pattern.isGenerator, item)) return false;
  if (pattern.isGenerator) {
    std::vector<ObstacleType> obstacleTypes;
    if (item.obstacleType != ObstacleType::None) obstacleTypes.push_back(item.obstacleType);
    generatorObjects.at(position)->AnimateSpawn(item.dropType, obstacleTypes);
  }
  return true;
}

SpawnPatternItem SpawnManager::ChooseItem(SpawnPatternModel& pattern) const {
  // The sources are asked in order of priority: the extra drop mode, then whatever the limits want
  // at once, drops before obstacles. The pattern gives up an item only if none of these applies.
  if (additionalDropMode) return {currentDropSet->GetRandomDropType(true)};
  if (pattern.isImmediateSpawnAvailable) {
    const LimitManager& limits = *LimitManager::Instance;
    if (const DropType drop = limits.GetImmediateDropType(); drop != DropType::None) return {drop};
    if (const ObstacleType obstacle = limits.GetImmediateObstacleType(); obstacle != ObstacleType::None) {
      return {DropType::None, obstacle};
    }
  }
  return ApplyLimits(pattern.PopItem());
}

// A random colour stands in for whatever the limits refuse, and for an item that names nothing.
SpawnPatternItem SpawnManager::ApplyLimits(SpawnPatternItem item) const {
  const bool hasObstacle = item.obstacleType != ObstacleType::None;
  // A refused obstacle discards the whole item, including a drop that came with it.
  if (hasObstacle && !IsWithinLimits(item.obstacleType)) return {currentDropSet->GetRandomDropType()};

  // An obstacle without a drop stays as it is. A colour is chosen for an item with neither, for
  // RandomColor and for a drop over its limits; in the last two cases an accepted obstacle is
  // kept.
  const bool needsColor = item.dropType == DropType::None
                              ? !hasObstacle
                              : item.dropType == DropType::RandomColor || !IsWithinLimits(item.dropType);
  if (needsColor) item.dropType = currentDropSet->GetRandomDropType();
  return item;
}

bool SpawnManager::CreateContainerForSpawn(SquarePosition position, bool isGenerator,
                                           const SpawnPatternItem& item) {
  // The piece is built outside the spawn point, so that it enters by an ordinary fall.
  const SquarePosition target = position + SquarePosition::Up;
  ObstacleManager::Instance->CreateObstacle(target, item.obstacleType);
  DropManager::Instance->CreateDrop(target, item.dropType, false);
  const auto container = ContainerManager::Instance->GetContainerController(target);
  // Nothing was created, and the false ends the spawning routine.
  if (!container) return false;

  if (IsPowerUp(item.dropType)) quimbrell::MetricsManager::Instance->RecordCreatedPowerUp();
  container->AnimateSpawn(isGenerator, IsPowerUp(item.dropType) || DropManager::IsCookie(item.dropType) ||
                                           ObstacleManager::IsGeneratorType(item.obstacleType));
  // Starts the fall into the spawn point and as far below it as the piece can go.
  GravityManager::Instance->CheckSquareGravity(target);
  return true;
}

bool SpawnManager::CanPassPortal(SquarePosition portalInPosition) const {
  const SquarePosition exit = GetPortalOutPointOf(portalInPosition);
  // A piece leaves through the bottom of the entry and arrives through the top of the exit, so a
  // wall at either place closes the portal.
  if (IsWalledToward(portalInPosition, SquarePosition::Down) || IsWalledToward(exit, SquarePosition::Up))
    return false;
  return portalInPosition.Square()->CanMove() && !BoardManager::Instance->IsLocked(portalInPosition) &&
         IsFree(exit);
}

bool SpawnManager::ActPortal(SquarePosition portalInPosition) {
  if (!CanPassPortal(portalInPosition)) return false;

  const SquarePosition exit = GetPortalOutPointOf(portalInPosition);
  const SquarePosition aboveExit = exit + SquarePosition::Up;
  if (!aboveExit.Square()) return false;
  if (!aboveExit.Square()->IsEmpty()) {
    // A piece that cannot fall into the exit could be an entry's, and lead straight back here.
    if (exit.IsPlayable()) GravityManager::Instance->CheckSquareGravity(aboveExit);
    return false;
  }

  ContainerManager& containers = *ContainerManager::Instance;
  // This reference is still read by CopyContent after RemoveContainerAt, so taking the container
  // off its square must not destroy it.
  const ContainerModel& model = *portalInPosition.Square()->container;
  const auto entering = containers.GetContainerController(portalInPosition);
  entering->AnimatePortalIn();
  // The original sinks one square as a mere view. Near the end the entry is checked for a
  // successor, and at the end the container is destroyed by its guid, because its old square may
  // hold another one by then.
  entering->AnimateTo(
      {portalInPosition, portalInPosition + SquarePosition::Down}, LevelLife::Guard([portalInPosition] {
        GravityManager::Instance->CheckSquareGravity(portalInPosition);
      }),
      LevelLife::Guard([guid = model.guid] { ContainerManager::Instance->DestroyContainerOf(guid); }),
      nullptr);
  containers.RemoveContainerAt(portalInPosition.Square());

  // The copy starts above the exit, and the gravity check below brings it in like a spawned piece.
  CopyContent(model, aboveExit);
  const auto leaving = containers.GetContainerController(aboveExit);
  // The copy carries on along the original's fall curve instead of starting afresh, set back by
  // CurveKeysInRow: index 10 becomes 6.
  leaving->lastCurveIndex = entering->lastCurveIndex - CurveKeysInRow;
  leaving->AnimatePortalOut();
  GravityManager::Instance->CheckSquareGravity(aboveExit);

  // Init enters both ends of a portal together, so the two lookups expect to succeed.
  portalInDict.at(portalInPosition).controller->PlayInAction();
  portalOutDict.at(exit).controller->PlayOutAction();
  return true;
}

}  // namespace Match3
