/*
 * Measures how much work the open goals still need and, on the last move, offers a hammer if the
 * inventory covers it. FindHammerHint turns each open goal into a number through HammerWorkFor,
 * which either takes the remaining count or asks one of the durability scores. The scores are read
 * afresh from the board and its managers on each call and change nothing.
 */
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"

namespace Match3 {
namespace {

// The goals whose work is the durability of one family of obstacles.
constexpr std::pair<TargetType, ObstacleType> obstacleGoals[] = {
    {TargetType::Box, ObstacleType::Box1},
    {TargetType::Biscuit, ObstacleType::Biscuit1},
    {TargetType::Candle, ObstacleType::Candle1},
    {TargetType::Coconut, ObstacleType::Coconut1},
    {TargetType::IceCube, ObstacleType::IceCube1},
    {TargetType::Honey, ObstacleType::Honey1},
    {TargetType::IceCream, ObstacleType::IceCream1},
    {TargetType::IceCreamSpecial, ObstacleType::IceCreamSpecial1},
    {TargetType::Bowl, ObstacleType::Bowl1},
    {TargetType::PopCorn, ObstacleType::PopCorn1}};

// The cast relies on colour goals having the same numeric values as the colour drops, so the two
// enums must stay in step.
bool AsksForColor(TargetType type) { return IsColor(DropType(type)) || type == TargetType::Smoothie; }

// Adds up the whole stack on the square: two obstacles of the family with durability 2 and 1 give
// 3. Types are reduced with GetBaseType before the comparison, so baseType has to be the base type
// of its family.
int DurabilityOn(const SquareModel& square, ObstacleType baseType) {
  if (square.IsEmpty()) return 0;
  int sum = 0;
  for (const ObstacleModel* obstacle : square.container->obstacles) {
    if (GetBaseType(obstacle->type) == baseType) sum += obstacle->durability;
  }
  return sum;
}

// Straight down wins over the diagonals, and left over right.
std::optional<SquarePosition> SquareToFallTo(SquarePosition from) {
  for (const SquarePosition step :
       {SquarePosition::Down, SquarePosition::BottomLeft, SquarePosition::BottomRight}) {
    if ((from + step).IsPlayable()) return from + step;
  }
  return std::nullopt;
}

// With the exit two squares below, the first pass moves down one and the second returns 1 + 1 = 2.
// A dead end returns the steps made so far, and a walk that never ends returns 51.
int StepsToExit(SquarePosition position) {
  constexpr int maxSteps = 51;  // portals may form a loop
  const SpawnManager& portals = *SpawnManager::Instance;
  for (int steps = 0; steps < maxSteps; ++steps) {
    if (portals.IsPortalInPoint(position)) {
      // A jump uses up a pass of the loop, so it counts as a step and a ring of portals still
      // terminates.
      position = portals.GetPortalOutPointOf(position);
      continue;
    }
    const auto next = SquareToFallTo(position);
    if (!next) return steps;
    if (next->Square()->isExitPoint) return steps + 1;
    position = *next;
  }
  return maxSteps;
}

}  // namespace

bool HintManager::FindHammerHint() {
  if (LimitManager::Instance->GetRemainingMoves() != 1) return false;

  int hammerWork = 0;
  int rainbowHammerWork = 0;
  for (const auto& target : TargetManager::Instance->currentTargets) {
    if (target->current >= target->goal) continue;
    hammerWork += HammerWorkFor(target->targetType, target->goal - target->current);
    // Such a goal adds one here however much is left: two colour goals with 7 and 5 to go make 12
    // for the hammer but 2 for the rainbow hammer.
    if (AsksForColor(target->targetType) || target->targetType == TargetType::Carpet) ++rainbowHammerWork;
  }

  // Without the lower bound, zero work would be covered by an empty inventory.
  const auto holdsEnough = [this](BoosterType type, int work) {
    return work >= 1 && _inventoryManager->GetValue(type) >= work;
  };
  if (holdsEnough(BoosterType::RainbowHammer, rainbowHammerWork)) {
    BoosterManager::Instance->ShowRainbowHammerHint();
  } else if (holdsEnough(BoosterType::Hammer, hammerWork)) {
    BoosterManager::Instance->ShowHammerHint();
  } else {
    return false;
  }
  return true;
}

// A type that no branch knows gives 0 and so adds nothing to the sum.
int HintManager::HammerWorkFor(TargetType type, int remaining) const {
  using enum TargetType;
  if (AsksForColor(type) || type == Breadster || type == Cupcake) return remaining;
  if (type == CookieAnimal1) return GetTeaCupDurabilityScore();
  if (type == Gnome) return GetGnomeDurabilityScore();
  if (type == Almond) return GetAlmondDurabilityScore();
  if (type == Pie) return GetBlockDurabilityScore(BlockType::PieBlock);
  for (const auto& [goal, family] : obstacleGoals) {
    if (goal == type) return GetObstacleDurabilityScore(family);
  }
  return 0;
}

int HintManager::GetObstacleDurabilityScore(ObstacleType baseType) const {
  int score = 0;
  for (const SquareModel* square : BoardManager::Instance->GetAllSquares())
    score += DurabilityOn(*square, baseType);
  return score;
}

int HintManager::GetBlockDurabilityScore(BlockType blockType) const {
  int score = 0;
  for (const BlockModel* block : BlockManager::Instance->GetBlocks(blockType)) score += block->durability;
  return score;
}

int HintManager::GetGnomeDurabilityScore() const {
  const GnomeManager& gnomes = *GnomeManager::Instance;
  int score = 0;
  for (const auto& [gnome, view] : gnomes.GetGnomes()) {
    for (const SquarePosition position : gnome->templatePositions) {
      if (const ObstacleModel* ice = gnomes.GetIceObstacle(position)) score += ice->durability;
    }
  }
  return score;
}

int HintManager::GetAlmondDurabilityScore() const {
  int score = 0;
  for (const SquareModel* square : BoardManager::Instance->GetAllSquares()) {
    // An almond without honey on its square adds nothing, nor does honey without an almond.
    if (square->Holds(DropType::Almond)) score += DurabilityOn(*square, ObstacleType::Honey1);
  }
  return score;
}

int HintManager::GetTeaCupDurabilityScore() const {
  constexpr int workOfUnspawnedCup = 25;
  const TargetModel* target = TargetManager::Instance->GetTargetModel(TargetType::CookieAnimal1);
  if (!target) return 0;

  // With a goal of 5, a level count of 2 and a current value of 1, 2 cups are unspawned and add
  // 50. The clamp below keeps a negative difference from lowering the score.
  const int unspawned =
      target->goal - LimitManager::Instance->GetLevelCount(DropType::CookieAnimal1) - target->current;
  int score = workOfUnspawnedCup * std::max(unspawned, 0);
  for (const SquareModel* square : BoardManager::Instance->GetAllSquares()) {
    if (square->Holds(DropType::CookieAnimal1)) score += StepsToExit(square->pos);
  }
  return score;
}

}  // namespace Match3
