/*
 * Checks a match-3 board at rest, between moves, by comparing what the managers have counted with
 * what the squares really hold. The constructor notes two facts about the starting board, which
 * Check needs later to know what is allowed. Check throws at the first rule that doesn't hold,
 * with a complaint that names the square, type or numbers concerned.
 */
#include "tests/soak/Invariants.h"

#include "match3/model/blocks/BlockManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gnomes/GnomeModel.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/obstacles/ObstacleModel.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/powerups/PowerUpManager.h"

namespace soak {

using namespace Match3;

namespace {

// The arguments are evaluated even when the rule holds, so they must be valid and cheap in that
// case too.
template <class... Args>
void Expect(bool holds, fmt::format_string<Args...> complaint, Args&&... args) {
  if (!holds) throw engine::Error(complaint, std::forward<Args>(args)...);
}

std::span<SquareModel* const> Squares() { return BoardManager::Instance->GetAllSquares(); }

// Expects the base type of a family. Biscuit1 and Carpet1 are looked up by position in their own
// managers, before the container is tested, so they count even on a square without one, as 0 or 1.
// Other obstacles are compared by base type, so each variant in the container counts towards its
// family.
int CountOn(const SquareModel& square, ObstacleType family) {
  if (family == ObstacleType::Biscuit1) return GnomeManager::Instance->GetIceObstacle(square.pos) != nullptr;
  if (family == ObstacleType::Carpet1) return CarpetManager::Instance->HasCarpet(square.pos);
  if (!square.container) return 0;
  return static_cast<int>(std::ranges::count(square.container->obstacles, family,
                                             [](const ObstacleModel* o) { return GetBaseType(o->type); }));
}

int Census(ObstacleType family) {
  int count = 0;
  for (const SquareModel* square : Squares()) count += CountOn(*square, family);
  return count;
}

// An obstacle on the same square takes it out of the rule.
bool IsTeacupOnExit(const SquareModel* square) {
  return square->isExitPoint && square->Holds(DropType::CookieAnimal1) && !square->HasObstacle();
}

// Looks for work left over from a move: locks, uncommitted goals, a claimed plane target, a
// running spawn routine, or gravity and spawners that were not switched on again.
void CheckNothingIsPending() {
  for (const SquareModel* square : Squares()) {
    // A plain test instead of Expect, so that the text of the locks is built just when there is a
    // fault.
    if (BoardManager::Instance->IsLocked(square->pos))
      throw engine::Error("still locked:\n{}", BoardManager::Instance->PrintLocks());
    Expect(!PowerUpManager::Instance->HasMergeLock(square->pos), "{} has a merge lock", square->pos.Label());
  }
  Expect(!TargetManager::Instance->HasCommits(), "a goal commit is pending");
  Expect(!PowerUpManager::Instance->planeConsumer.IsAnyTargetSelected(), "a plane's target is still claimed");
  Expect(!SpawnManager::Instance->IsSpawning(), "a spawn routine is running");
  Expect(GravityManager::Instance->IsGravityEnabled(), "gravity is off");
  Expect(SpawnManager::Instance->IsSpawnEnabled(), "the spawners are off");
}

void CheckContainers() {
  std::unordered_set<const ContainerModel*> seen;
  for (const SquareModel* square : Squares()) {
    const ContainerModel* container = square->container;
    // An empty square is allowed; the rules below are for containers that exist.
    if (!container) continue;
    const std::string at = square->pos.Label();
    Expect(square->type != SquareType::None, "the hole {} holds a container", at);
    // insert reports false for a pointer already in the set, which means that two squares share
    // one container.
    Expect(seen.insert(container).second, "the container on {} is on another square too", at);
    Expect(container->stable, "the container on {} is not stable", at);
    Expect(container->HasDrop() || container->HasObstacle(), "the container on {} is empty", at);
    Expect(!!ContainerManager::Instance->GetContainerController(square), "the container on {} has no view",
           at);
  }
}

void CheckCounters() {
  // Takes both obstacle and drop types, as the limit manager counts either kind.
  const auto compare = [](auto type, std::ptrdiff_t found) {
    const int counted = LimitManager::Instance->GetBoardCount(type);
    Expect(counted == found, "{} of {} are counted, but the board holds {}", counted, engine::EnumName(type),
           found);
  };
  for (const ObstacleType type : engine::EnumValues<ObstacleType>()) {
    // One comparison per family: variants are skipped here because Census already adds them to
    // their base type. Walls are left out.
    if (type != ObstacleType::None && type == GetBaseType(type) && !ObstacleTypeExtansions::IsWall(type))
      compare(type, Census(type));
  }
  for (const DropType type : engine::EnumValues<DropType>()) {
    // Colours are not compared, just the special drops.
    if (type == DropType::None || IsColor(type)) continue;
    compare(type, std::ranges::count_if(Squares(),
                                        [type](const SquareModel* square) { return square->Holds(type); }));
  }
}

void CheckBlocksAndGnomes() {
  for (const SquareModel* square : Squares()) {
    const bool hasPlaceholder = CountOn(*square, ObstacleType::BlockPlaceholder) > 0;
    // Fails in both directions: a block without its placeholder, and a placeholder without its
    // block.
    Expect(hasPlaceholder == (BlockManager::Instance->GetBlock(square->pos) != nullptr),
           "block and placeholder disagree on {}", square->pos.Label());
  }
  for (const auto& [gnome, view] : GnomeManager::Instance->GetGnomes()) {
    const auto hasIce = [](SquarePosition position) {
      return GnomeManager::Instance->GetIceObstacle(position) != nullptr;
    };
    // One iced position among those the gnome covers is enough. A gnome that is still listed with
    // none left is a fault.
    Expect(std::ranges::any_of(gnome->templatePositions, hasIce), "the gnome {} has no ice left",
           gnome->ToString());
  }
}

}  // namespace

// Has to be built before the first move, while the board still holds its starting jam and teacups.
// If 12 jam are asked for and 12 lie on the board, the goal covers all of it and Check can hold
// the two together from then on.
Invariants::Invariants() : teacupStartedOnExit(std::ranges::any_of(Squares(), IsTeacupOnExit)) {
  const TargetModel* jam = TargetManager::Instance->GetTargetModel(TargetType::Jam);
  goalIsAllJam = jam && jam->goal == Census(ObstacleType::Jam1);
}

void Invariants::Check() const {
  // Comes first, because in the middle of a move the counts compared below may differ for good
  // reason.
  CheckNothingIsPending();
  CheckContainers();
  // A level that starts with a teacup on an exit is excused from this rule for as long as this
  // object is used.
  Expect(teacupStartedOnExit || std::ranges::none_of(Squares(), IsTeacupOnExit), "a teacup sits on an exit");
  CheckCounters();
  CheckGoalsAndMoves();
  CheckBlocksAndGnomes();
}

void Invariants::CheckGoalsAndMoves() const {
  const auto& goals = TargetManager::Instance->currentTargets;
  for (const auto& goal : goals) {
    const auto [type, amount, current] = *goal;
    Expect(current >= 0 && current <= amount, "the goal {} stands at {} of {}", engine::EnumName(type),
           current, amount);
    if (type != TargetType::Jam || !goalIsAllJam) continue;
    // With 12 asked for and 5 collected, exactly 7 must be left on the board.
    Expect(amount - current == Census(ObstacleType::Jam1), "{} jam are asked for, but the board holds {}",
           amount - current, Census(ObstacleType::Jam1));
  }
  // A level without goals is let through, since it has nothing to complete.
  Expect(goals.empty() || !TargetManager::Instance->AreAllTargetsComplete(),
         "every goal is met, yet the level goes on");

  const LimitManager& limits = *LimitManager::Instance;
  // Moves must add up: of a limit of 20, 6 made leave 14.
  Expect(limits.GetRemainingMoves() + limits.GetMadeMoves() == limits.GetInitialMoves(),
         "{} moves left and {} made are not the limit of {}", limits.GetRemainingMoves(),
         limits.GetMadeMoves(), limits.GetInitialMoves());
  // A level that is still being checked is still being played, so a move has to be left.
  Expect(limits.CanMove(), "no move is left, yet the level goes on");
}

}  // namespace soak
