/*
 * Picks the square a plane flies to. GetTargetForPlane scores every square that is playable,
 * unlocked, unclaimed and not the start, and draws one at random from those with the top score. A
 * score is the sum of what obstacles, drop, cookies above and ice are worth, which WithBlock then
 * keeps, raises or replaces by 0. Carpet is added last, so it counts even on a square whose block
 * is worth nothing. Goals weigh in as factors of 100 or 10000.
 */
#include "core/extensions/JoxListExtensions.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/powerups/PlaneConsumer.h"

namespace Match3 {
namespace {

constexpr int targetMultiplier = 100;
constexpr int tableClothTargetMultiplier = 10000;

bool IsOpen(TargetType goal) { return TargetManager::Instance->IsOpenTarget(goal); }
bool IsForCloth(TargetType goal) { return TargetManager::Instance->IsTableClothTarget(goal); }
TargetType GoalOf(const ObstacleModel& obstacle) {
  return ObstacleManager::GetTargetTypeForObstacle(GetBaseType(obstacle.type));
}

// An open goal wins over a table cloth one. A base score of 74 thus becomes 7400 if the goal is
// open, 740000 if it is only wanted for the cloth, and otherwise 74 times `otherwise`.
int WeightOf(TargetType goal, int otherwise) {
  if (IsOpen(goal)) return targetMultiplier;
  return IsForCloth(goal) ? tableClothTargetMultiplier : otherwise;
}

int ObstaclesScore(const SquareModel& square) {
  if (square.IsEmpty()) return 0;
  int score = 0;
  for (const ObstacleModel* obstacle : square.container->obstacles) {
    const bool givesCoins =
        obstacle->type == ObstacleType::Chest1 || obstacle->type == ObstacleType::PiggyBank1;
    score += PlaneConsumer::GetPlaneTargetScore(obstacle->type) *
             WeightOf(GoalOf(*obstacle), givesCoins ? targetMultiplier : 1);
  }
  return score;
}

int DropScore(const SquareModel& square) {
  const DropModel* drop = square.Drop();
  if (!drop) return 0;
  const int score = PlaneConsumer::GetPlaneTargetScore(drop->type);
  // Vertical fireworks count for the one Firework goal. Every other drop type is cast, so DropType
  // and TargetType must keep equal values for the same thing.
  const TargetType goal =
      drop->type == DropType::FireworkVertical ? TargetType::Firework : TargetType(drop->type);

  if (drop->isPowerUp) return IsOpen(TargetType::AnyPowerUp) || IsOpen(goal) ? score * targetMultiplier : 0;
  if (drop->type == DropType::CookieAnimal1) return square.HasObstacle() ? score * targetMultiplier : 0;
  const int weight = IsOpen(goal) ? targetMultiplier : 1;
  // Here both weights can apply, unlike in WeightOf: a colour worth 11 gives 1100 for an open
  // goal, 110000 for a cloth goal with no obstacle on the square, and 11000000 when both hold.
  return score * weight * (IsForCloth(goal) && !square.HasObstacle() ? tableClothTargetMultiplier : 1);
}

int CookiesAboveScore(const SquareModel& square) {
  const bool isInTheWay =
      square.HasObstacle() || (square.HasDrop() && !square.Holds(DropType::CookieAnimal1));
  if (!isInTheWay || !IsOpen(TargetType::CookieAnimal1)) return 0;
  const int cookies = PlaneConsumer::SearchCookie(square.pos);
  // Having a cookie above far outweighs how many there are: one gives 55001, three give 55003.
  return cookies > 0 ? cookies + targetMultiplier * 550 : 0;
}

int IceScore(const SquareModel& square) {
  const ObstacleModel* ice = GnomeManager::Instance->GetIceObstacle(square.pos);
  if (!ice) return 0;
  int score = PlaneConsumer::GetPlaneTargetScore(ice->type);
  // Integer division: an ice score of 121 falls to 60 under a power-up, which gives 6000 if the
  // ice is a goal. A gnome adds its 45000 afterwards, untouched by the halving.
  if (square.HasDrop() && square.Drop()->isPowerUp) score /= 2;
  if (TargetManager::Instance->IsTarget(GoalOf(*ice))) score *= targetMultiplier;
  return score + (GnomeManager::Instance->ContainsGnome(square.pos) ? targetMultiplier * 450 : 0);
}

int MachineWeight(const BlockModel& machine) {
  // Slot 0 is the amount of IceCream, slot 1 that of IceCreamSpecial; a kind that has run out no
  // longer counts. One open kind is enough for the weight of 100, even if the other is wanted for
  // the cloth.
  const auto any = [&](bool (*wanted)(TargetType)) {
    return (machine.itemAmounts.at(0) > 0 && wanted(TargetType::IceCream)) ||
           (machine.itemAmounts.at(1) > 0 && wanted(TargetType::IceCreamSpecial));
  };
  if (any(IsOpen)) return targetMultiplier;
  return any(IsForCloth) ? tableClothTargetMultiplier : 1;
}

// Most blocks are worth hitting on one of their squares only; some make the others worthless.
int WithBlock(int score, SquarePosition position) {
  const BlockModel* block = BlockManager::Instance->GetBlock(position);
  // From here on, returning `score` keeps what else the square is worth, and returning 0 throws it
  // away.
  if (!block) return score;
  if (block->type == BlockType::TableClothBlock) return 0;
  const int hitsLeft = block->GetCommitedDurability();
  if (hitsLeft < 1) return score;

  const TargetType goal = BlockManager::GetTargetTypeForBlock(block->type);
  const bool isMain = position == block->mainPosition;
  const int weight = WeightOf(goal, 0);
  switch (block->type) {
    case BlockType::CupcakeBlock:
      return score + weight * 600;
    case BlockType::SmoothieBlock:
      // Only the square to the right of the main one gains, and fewer hits left score higher: an
      // open goal adds 1003 with two left and 1002 with three.
      return weight > 0 && position == block->mainPosition + SquarePosition::Right
                 ? score + weight * 10 + 5 - hitsLeft
                 : score;
    case BlockType::PieBlock:
      if (!isMain) return 0;
      return IsOpen(goal) ? score + targetMultiplier * (656 - hitsLeft) : score;
    case BlockType::IceCreamMachineBlock:
      return isMain ? score + MachineWeight(*block) * 305 : 0;
    default:
      return score;
  }
}

int CarpetScore(const SquareModel& square) {
  const TargetManager& targets = *TargetManager::Instance;
  if (!targets.IsTarget(TargetType::Carpet) || CarpetManager::Instance->HasCarpet(square.pos)) return 0;
  // An obstacle that refuses carpet rules the square out, unless that obstacle is a goal itself.
  const bool refusesCarpet = square.HasObstacle() && !square.container->AllowCarpetSpread();
  if (refusesCarpet && !targets.IsTarget(GoalOf(*square.container->GetPriorObstacle()))) return 0;
  return targetMultiplier * 350;
}

}  // namespace

SquarePosition PlaneConsumer::GetTargetForPlane(SquarePosition position) const {
  const bool hasCarpet = CarpetManager::Instance->HasCarpet(position);
  Positions best;
  int bestScore = 0;
  for (const SquarePosition candidate : Playable(PositionsInPlay())) {
    if (candidate == position || IsLocked(candidate) || selectedPlaneTargets.contains(candidate.hash))
      continue;
    const int score = GetTargetScoreForSquare(*candidate.Square(), hasCarpet);
    // Equal scores pass, so squares worth 0 are kept as long as nothing better turns up. Scores of
    // 0, 74, 1100, 74 and 1100 leave the two squares with 1100.
    if (score < bestScore) continue;
    if (score > bestScore) best.clear();
    bestScore = score;
    best.push_back(candidate);
  }
  return best.empty() ? position : quimbrell::GetRandomElement(best);
}

int PlaneConsumer::GetTargetScoreForSquare(const SquareModel& square, bool hasCarpet) {
  const int contents =
      ObstaclesScore(square) + DropScore(square) + CookiesAboveScore(square) + IceScore(square);
  return WithBlock(contents, square.pos) + (hasCarpet ? CarpetScore(square) : 0);
}

int PlaneConsumer::GetPlaneTargetScore(ObstacleType type) {
  using enum ObstacleType;
  // Each further layer takes a point off, so that what is nearly gone goes first.
  const int layers = static_cast<int>(type) - static_cast<int>(GetBaseType(type));
  // Relies on the layers of an obstacle following its base type one by one in ObstacleType: a type
  // two steps above Box1 scores 72.
  switch (GetBaseType(type)) {
    case Biscuit1:
      return 31 - layers;
    case Honey1:
      return 55 - layers;
    case Box1:
      return 74 - layers;
    case Coconut1:
      return 92 - layers;
    case IceCube1:
      return 121 - layers;
    case Chain1:
      return 151 - layers;
    case Candle1:
      return 181 - layers;
    case Garland1:
      return 223 - layers;
    case PopCorn1:
      return 231 - layers;
    case Jam1:
      return 250;
    case IceCream1:
      return 301 - layers;
    case IceCreamSpecial1:
      return 302 - 2 * layers;
    case BreadsterDouble1:
      return TargetManager::Instance->CanAdd(TargetType::Breadster) ? 400 : 0;
    case Bowl1:
      return 621 - layers;
    case PiggyBank1:
      return 1000;
    case Chest1:
      return type == Chest1 ? 1000 : 0;
    default:
      return 0;
  }
}

int PlaneConsumer::GetPlaneTargetScore(DropType type) {
  if (IsColor(type)) return 11;
  if (IsPowerUp(type)) return 18;
  if (type == DropType::Almond) return 500;
  return type == DropType::CookieAnimal1 ? 700 : 0;
}

// Walks up from the square, which is counted too, and goes on from the in point when it meets a
// portal's out point. The walk ends off the board, at an unplayable square, at one seen before, or
// at a spawn point, whose own cookie still counts.
int PlaneConsumer::SearchCookie(SquarePosition position) {
  const SpawnManager& spawns = *SpawnManager::Instance;
  Positions visited;  // portals may lead the walk in a circle
  int cookies = 0;
  while (IsInPlay(position) && position.IsPlayable() &&
         std::ranges::find(visited, position) == visited.end()) {
    visited.push_back(position);
    if (position.Square()->Holds(DropType::CookieAnimal1)) ++cookies;
    if (position.Square()->isSpawnPoint) break;
    position = spawns.IsPortalOutPoint(position) ? spawns.GetPortalInPointOf(position)
                                                 : position + SquarePosition::Up;
  }
  return cookies;
}

}  // namespace Match3
