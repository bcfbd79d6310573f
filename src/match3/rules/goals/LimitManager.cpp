/*
 * Counts down the level's moves, settles the level once they run out, and answers whether a piece
 * may still spawn and whether the active board area still holds work for the goals.
 * CreateLimitModel sets the move limit and the limit rows, and InitLevel resets the progress; both
 * belong before the first TriggerMove. Pieces are counted by board, level and area, with obstacles
 * under the base type of their family. The area check joins those counts with the goal state of
 * TargetManager, which asks CheckBoardAreaLimits before it moves the board on.
 */
#include "match3/rules/goals/LimitManager.h"

#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/lives/LifeManager.h"
#include "engine/Engine.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/spreading/BowlManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/spreading/ChestManager.h"
#include "match3/model/spreading/JamManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/hud/MoveLimitView.h"
#include "match3/view/sound/Match3SoundManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/progress/MetricsManager.h"
#include "session/tips/TipManager.h"
#include "tools/leveltest/LevelTestManager.h"

namespace Match3 {
namespace {

using quimbrell::LogConstants;
using quimbrell::LogManager;

// The goals that keep a board area in play for as long as it holds their obstacle.
constexpr std::pair<TargetType, ObstacleType> obstacleGoals[] = {
    {TargetType::Box, ObstacleType::Box1},
    {TargetType::Biscuit, ObstacleType::Biscuit1},
    {TargetType::Chain, ObstacleType::Chain1},
    {TargetType::Coconut, ObstacleType::Coconut1},
    {TargetType::Candle, ObstacleType::Candle1},
    {TargetType::IceCube, ObstacleType::IceCube1},
    {TargetType::Honey, ObstacleType::Honey1},
    {TargetType::IceCream, ObstacleType::IceCream1},
    {TargetType::Jam, ObstacleType::Jam1},
    {TargetType::IceCreamSpecial, ObstacleType::IceCreamSpecial1},
    {TargetType::Bowl, ObstacleType::Bowl1},
    {TargetType::PopCorn, ObstacleType::PopCorn1},
};

int ActiveArea() { return BoardManager::Instance->activeBoardAreaIndex; }

// A new piece is made above its spawn point or portal exit, and belongs to the area that it falls into.
int CountingArea(const SquareModel& square) {
  // The square below decides: a piece made just above a spawn point of area 1 counts for area 1,
  // whatever area its own square has.
  const SquarePosition below = square.pos + SquarePosition::Down;
  const bool isEntering =
      (below.Square() && below.Square()->isSpawnPoint) || SpawnManager::Instance->IsPortalOutPoint(below);
  return BoardManager::Instance->GetBoardAreaIndexOf(isEntering ? below : square.pos);
}

template <class Test>
bool AnyBlockInPlay(BlockType type, Test test) {
  // The position is the map's key, so blocks outside the squares in play are passed over even when
  // type and test fit.
  return std::ranges::any_of(BlockManager::Instance->blockModels, [&](const auto& entry) {
    return entry.second->type == type && IsInPlay(entry.first) && test(*entry.second);
  });
}

// IsTarget asks only whether the level has the goal, so such a block holds the area even after the
// goal is full.
bool HoldsGoalBlock(BlockType type) {
  return TargetManager::Instance->IsTarget(BlockManager::GetTargetTypeForBlock(type)) &&
         AnyBlockInPlay(type, [](const BlockModel&) { return true; });
}

// The item is the index into a machine's amounts: 0 for the plain ice cream, 1 for the special
// one. Ice creams in the air count too, or the area could close when a machine throws its last
// one.
bool AwaitsIceCream(TargetType goal, int item, int inTheAir) {
  const auto holdsSome = [item](const BlockModel& machine) { return machine.itemAmounts.at(item) > 0; };
  return TargetManager::Instance->IsOpenTarget(goal) &&
         (inTheAir > 0 || AnyBlockInPlay(BlockType::IceCreamMachineBlock, holdsSome));
}

bool HoldsGnome() {
  return std::ranges::any_of(PositionsInPlay(),
                             [](SquarePosition at) { return GnomeManager::Instance->ContainsGnome(at); });
}

// Carpet holds the area only while it can still spread: 10 of 40 squares do, but 0 of 40 or 40 of
// 40 do not.
bool IsPartlyCarpeted() {
  const Positions squares = Playable(PositionsInPlay());
  const auto carpeted = std::ranges::count_if(
      squares, [](SquarePosition at) { return CarpetManager::Instance->HasCarpet(at); });
  return carpeted > 0 && carpeted < std::ssize(squares);
}

// The last move may still win, so this waits for the animations, then counts what is still
// committed before it compares. Without goals AreAllTargetsComplete is true, so running out of
// moves completes such a level.
engine::Routine WaitForFail() {
  co_await AnimationTracker::UntilRest();
  TargetManager::Instance->PushAllCommits();
  StateManager& state = *StateManager::Instance;
  TargetManager::Instance->AreAllTargetsComplete() ? state.CompleteLevel() : state.FailLevel();
}

// The values are matched by position, so their order must follow the fields of LimitItem.
LimitItem ToItem(const LimitItemData& row) {
  return {row.boardLimit, row.levelLimit, row.immediateProbability};
}

}  // namespace

ENGINE_COMPONENT(LimitManager);

void LimitManager::Fields(engine::Archive& a) { a("moveLimitView", moveLimitView); }

void LimitManager::CreateLimitModel(int moveLimit, const LimitData& limitData) {
  currentMoveLimit = initialMoveLimit = moveLimit;
  // Drops the counts along with the rows, so pieces have to be counted after this call. An
  // obstacle row must name the base type of its family, because the lookups below ask for that.
  limitModel = {};
  for (const auto& row : limitData.dropLimits) limitModel.drops.AddRow(row.dropType, ToItem(row));
  for (const auto& row : limitData.obstacleLimits) limitModel.obstacles.AddRow(row.obstacleType, ToItem(row));
}

void LimitManager::InitLevel(const LevelModel&) {
  firstMoveMade = false;
  madeMoves = 0;
  moveLimitView->UpdateMoveLimitView();
}

void LimitManager::TriggerMove() {
  // Compared before the decrement. Added moves can bring the limit back to its start, as with 20
  // moves, 5 made and 5 added; firstMoveMade then keeps the first-move actions from running twice.
  const bool isFirst = currentMoveLimit == initialMoveLimit;
  --currentMoveLimit;
  ++madeMoves;
  if (isFirst) MakeFirstMoveActions();
  moveLimitView->UpdateMoveLimitView();
  if (currentMoveLimit == 0) engine::Run(LevelLife::Owner(), WaitForFail());

  BoosterManager::Instance->RegisterMove();
  JamManager::Instance->RegisterMove();
  BowlManager::Instance->RegisterMove();
  ChestManager::Instance->RegisterMove();
  quimbrell::MetricsManager::Instance->RecordMove();
  Match3SoundManager::Instance->RegisterMove();
}

void LimitManager::MakeFirstMoveActions() {
  // The flag is set before the tip check, so AnyMoveUsed turns true on a tip level as well,
  // although that level returns early and spends no life or boosters and counts no try.
  if (std::exchange(firstMoveMade, true)) return;
  const int levelNo = _levelManager->currentLevelNo;
  if (_tipManager->IsCurrentLevelTip)
    return LogManager::LogAction(LogConstants::M3_LEVEL_ENTER_FIRST_MOVE_TIP, levelNo);

  _lifeManager->SpendLife(1, LogConstants::M3_LEVEL_ENTER_FIRST_MOVE, levelNo);
  LogManager::LogAction(LogConstants::M3_LEVEL_ENTER_FIRST_MOVE, levelNo);
  BoosterManager::Instance->SpendBoosters(LogConstants::M3_USE_BOOSTER_PREGAME);
  _match3ResultTracker->IncreaseTryCount();
  // A test run's win pays nothing back, so it takes no streak either.
  _weeklyEventManager->StakeStreak(TargetManager::Instance->isTargetExist &&
                                   !_levelManager->IsAnyBoosterDisabled(levelNo, LevelType::Master) &&
                                   !engine::Inject<LevelTestManager>()->isTestActive);
}

void LimitManager::AddMove(int count) {
  currentMoveLimit += count;
  moveLimitView->UpdateMoveLimitView();
}

bool LimitManager::CheckBoardLimit(ObstacleType type) const {
  return limitModel.obstacles.FitsBoard(GetBaseType(type));
}

bool LimitManager::CheckLevelLimit(ObstacleType type) const {
  return limitModel.obstacles.FitsLevel(GetBaseType(type));
}

DropType LimitManager::GetImmediateDropType() const {
  // A drop that wins its draw must also fit both limits; None comes back when no row passes.
  return limitModel.drops.DrawImmediate(
      [this](DropType type) { return CheckBoardLimit(type) && CheckLevelLimit(type); });
}

ObstacleType LimitManager::GetImmediateObstacleType() const {
  return limitModel.obstacles.DrawImmediate(
      [this](ObstacleType type) { return CheckBoardLimit(type) && CheckLevelLimit(type); });
}

int LimitManager::GetBoardCount(ObstacleType type) const {
  return limitModel.obstacles.BoardCount(GetBaseType(type));
}

int LimitManager::GetLevelCount(ObstacleType type) const {
  return limitModel.obstacles.LevelCount(GetBaseType(type));
}

void LimitManager::AddToCounter(const SquareModel& square, DropType type) {
  limitModel.drops.Add(type, CountingArea(square));
}

void LimitManager::AddToCounter(const SquareModel& square, ObstacleType type) {
  // A whole family shares one count, so its variants use up the same limit.
  limitModel.obstacles.Add(GetBaseType(type), CountingArea(square));
}

// Takes the piece from the active area rather than from a square, so call it while the piece's
// area is still active. The level count stays: after 3 added and 1 removed, the board has 2 and
// the level 3.
void LimitManager::DeleteFromCounter(DropType type) { limitModel.drops.Remove(type, ActiveArea()); }

void LimitManager::DeleteFromCounter(ObstacleType type) {
  limitModel.obstacles.Remove(GetBaseType(type), ActiveArea());
}

void LimitManager::DeleteFromLevelCounter(ObstacleType type) {
  limitModel.obstacles.RemoveFromLevel(GetBaseType(type));
}

// Needs an open goal, so obstacles that are left over stop holding the area once neither the goal
// nor a table cloth has room. The family must be a base type, since the area counts are kept under
// those.
bool LimitManager::CheckObstacleTargetBoardArea(TargetType target, ObstacleType family) const {
  return TargetManager::Instance->IsOpenTarget(target) &&
         limitModel.obstacles.AreaCount(family, ActiveArea()) > 0;
}

// Unlike the obstacle check, this one asks only that the goal exists, so these drops hold the area
// even when the goal is full.
bool LimitManager::CheckDropTargetBoardArea(DropType type) const {
  return TargetManager::Instance->IsTarget(type) && limitModel.drops.AreaCount(type, ActiveArea()) > 0;
}

// Applies only to a level without goals, where the obstacles themselves are the reason to stay.
bool LimitManager::CheckNonTargetBoardArea(ObstacleType family) const {
  return !TargetManager::Instance->isTargetExist && limitModel.obstacles.AreaCount(family, ActiveArea()) > 0;
}

bool LimitManager::CheckBoardAreaLimits() const {
  const TargetManager& targets = *TargetManager::Instance;
  const auto holdsObstacle = [this](const auto& row) {
    return CheckObstacleTargetBoardArea(row.first, row.second);
  };
  // One reason is enough to stay, and the search stops at the first. The counted pieces come
  // first; blocks, gnomes and carpet are looked up on the board itself.
  const bool holdsMore =
      std::ranges::any_of(obstacleGoals, holdsObstacle) || CheckDropTargetBoardArea(DropType::Almond) ||
      CheckDropTargetBoardArea(DropType::CookieAnimal1) || HoldsGoalBlock(BlockType::CupcakeBlock) ||
      HoldsGoalBlock(BlockType::SmoothieBlock) || HoldsGoalBlock(BlockType::PieBlock) ||
      AwaitsIceCream(TargetType::IceCream, 0, targets.activeIceCreamTweenAmount) ||
      AwaitsIceCream(TargetType::IceCreamSpecial, 1, targets.activeIceCreamSpecialTweenAmount) ||
      (targets.IsTarget(TargetType::Gnome) && HoldsGnome()) ||
      (targets.IsTarget(TargetType::Carpet) && IsPartlyCarpeted()) ||
      CheckNonTargetBoardArea(ObstacleType::PiggyBank1);
  return !holdsMore;
}

}  // namespace Match3
