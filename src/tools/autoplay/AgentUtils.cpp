/*
 * Rates moves by adding up the values of the squares that they would hit. CalculateFeatures fills
 * the file-wide featureMap from the board; the three tuple makers then turn hints into scored
 * moves, and ApplyBestMove plays one of the highest through PlayerControlManager. The map does not
 * follow the board by itself, so it has to be calculated again before moves are scored on a
 * changed board.
 */
#include "tools/autoplay/AgentUtils.h"

#include "core/extensions/JoxListExtensions.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/obstacles/ObstacleModel.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/powerups/BombConsumer.h"
#include "match3/rules/powerups/FireworkConsumer.h"
#include "match3/rules/powerups/PlaneConsumer.h"
#include "match3/rules/powerups/RainbowConsumer.h"

namespace Match3 {
namespace {

using Squares = std::vector<SquarePosition>;
using AgentUtils::DropAt;
using quimbrell::Concat;

// Favours a match that creates a power-up: a score of 40 becomes 50.
constexpr float mergeMultiplier = 1.25f;

std::unordered_map<SquarePosition, float> featureMap;

bool IsFirework(DropType type) {
  return type == DropType::FireworkHorizontal || type == DropType::FireworkVertical;
}

Squares Line(SquarePosition through, bool isRow) {
  return FireworkConsumer::GetFireworkTriggerPositions(
      through, isRow ? DropType::FireworkHorizontal : DropType::FireworkVertical);
}

Squares RainbowSquares(DropType selectedType) {
  return RainbowConsumer::GetRainbowTriggerPositions(selectedType, false, true);
}

// Takes the matched cells and their four neighbours, each square once, because ScoreOf would count
// a repeat again. Three cells in a row give 15 candidates but 11 distinct squares: the 3 cells, 2
// ends, 3 above and 3 below.
Squares GetSwapEffectedSquares(const HintManager::FittedHintTemplate& hint) {
  Squares squares;
  const auto add = [&](SquarePosition position) {
    if (!std::ranges::count(squares, position)) squares.push_back(position);
  };
  for (const SquarePosition cell : hint.SquaresAt(hint.mainPos)) {
    add(cell);
    for (const SquarePosition side : SquarePosition::FourNeighbours) add(cell + side);
  }
  // Neighbours of edge cells can lie off the board.
  std::erase_if(squares,
                [](SquarePosition position) { return !BoardManager::Instance->ValidatePosition(position); });
  return squares;
}

// A type that is no power-up yields an empty list and so a score of 0.
Squares GetPowerUpEffectedSquares(DropType type, SquarePosition at) {
  if (type == DropType::Bomb) return BombConsumer::GetBombTriggerPositions(at);
  if (IsFirework(type)) return FireworkConsumer::GetFireworkTriggerPositions(at, type);
  if (type == DropType::Rainbow) return RainbowSquares(DropType::None);
  return type == DropType::Plane ? PlaneConsumer::GetPlaneTriggerPositions(at) : Squares();
}

Squares GetComboEffectedSquares(SquarePosition primary, SquarePosition at) {
  using enum DropType;
  // Folds both firework directions into one kind, so that sorting the pair leaves fewer cases to
  // tell apart.
  const auto kindAt = [](SquarePosition position) {
    return IsFirework(DropAt(position)) ? FireworkHorizontal : DropAt(position);
  };
  // In the order of their numbers: bomb, firework, rainbow, plane.
  const auto [low, high] = std::minmax({kindAt(primary), kindAt(at)});
  // The order of these tests carries meaning. Once the rainbows are dealt with, a low of Plane
  // means two planes, since Plane is the highest; likewise a high of Bomb means two bombs. Two
  // fireworks are all that is left for the last line.
  if (!IsPowerUp(low) || !IsPowerUp(high)) return {};
  if (low == Rainbow && high == Rainbow) return RainbowConsumer::GetRainbowComboTriggerPositions();
  if (low == Rainbow || high == Rainbow) return RainbowSquares(low == Rainbow ? high : low);
  if (low == Plane) return PlaneConsumer::GetPlanePlaneTriggerPositions(at);
  if (high == Plane) return PlaneConsumer::GetPlaneTriggerPositions(at);
  if (high == Bomb) return BombConsumer::GetBombBombTriggerPositions(at);
  if (low == Bomb) return FireworkConsumer::GetBombFireworkPositions(at);
  // A cross at the target plus one line through the other square. If both share a row, the cross
  // already covers it, so the column is taken; if they share a column, the row is.
  return Concat(Concat(Line(at, true), Line(at, false)), Line(primary, primary.row != at.row));
}

float ScoreOf(const Squares& squares) {
  float score = 0;
  for (const SquarePosition square : squares) score += AgentUtils::GetValue(square);
  return score;
}

float PlaneBonus(SquarePosition position) {
  return DropAt(position) == DropType::Plane ? AgentUtils::planeMultiplier : 1;
}

// Checks that the square exists and has a container before reading either. An obstacle bars the
// swap unless it allows matches.
bool CanSwapInto(SquarePosition from, SquarePosition to) {
  const SquareModel* square = to.Square();
  if (!square || !square->container || !square->IsSwapable() ||
      WallManager::Instance->IsWallBlockingBetween(to, from))
    return false;
  return !square->HasObstacle() || square->container->GetPriorObstacle()->allowMatch;
}

// The plane's score of the square, the trigger source aside: the goals it would serve.
float GetBaseValue(const SquareModel& square) {
  return static_cast<float>(PlaneConsumer::GetTargetScoreForSquare(square, false));
}

void AddFeature(SquarePosition position, float value) { featureMap[position] += value; }

// Spreads one square's base value over the board, less with every square of distance.
void CalculateFeature(const SquareModel& source) {
  const float base = GetBaseValue(source);
  for (const SquareModel* square : BoardManager::Instance->GetAllSquares()) {
    // With a base of 2, the source square itself gains 200 and a square 3 columns away gains 97 *
    // 2 = 194. Contributions from different sources add up, so squares near several goals rank
    // highest.
    if (base != 0) AddFeature(square->pos, (100 - source.pos.EuclideanDistanceTo(square->pos)) * base);
  }
}

}  // namespace

// Covers positions without a square as well as squares without a drop.
DropType AgentUtils::DropAt(SquarePosition position) {
  const DropModel* drop = position.Square() ? position.Square()->Drop() : nullptr;
  return drop ? drop->type : DropType::None;
}

// Clearing comes first because AddFeature only adds; otherwise values from earlier boards would
// pile up. The work grows with the square of the board: 100 squares mean up to 10,000 additions.
void AgentUtils::CalculateFeatures() {
  featureMap.clear();
  for (const SquareModel* square : BoardManager::Instance->GetAllSquares()) CalculateFeature(*square);
}

// The lookup does not insert, and a square with no entry is worth 0.
float AgentUtils::GetValue(SquarePosition position) {
  return featureMap.contains(position) ? featureMap.at(position) : 0;
}

MoveTuple AgentUtils::SwapHintToMoveTuple(const HintManager::FittedHintTemplate& hint) {
  const float bonus = hint.matchTemplate->powerUp == DropType::None ? 1 : mergeMultiplier;
  return {.score = ScoreOf(GetSwapEffectedSquares(hint)) * bonus, .swapHint = hint};
}

MoveTuple AgentUtils::ComboHintToMoveTuple(const HintManager::ComboHint& hint) {
  const float score = ScoreOf(GetComboEffectedSquares(hint.primary, hint.secondary));
  // The bonuses multiply, so two planes give 1.25 * 1.25 = 1.5625.
  return {.score = score * PlaneBonus(hint.primary) * PlaneBonus(hint.secondary), .comboHint = hint};
}

std::vector<MoveTuple> AgentUtils::PowerUpHintToMoveTuple(SquarePosition position) {
  const DropType type = DropAt(position);
  std::vector<MoveTuple> moves;
  const auto add = [&](SquarePosition direction) {
    // The squares are those hit from the destination, but the bonus looks at the starting square,
    // where the power-up still stands while moves are being compared.
    const float score = ScoreOf(GetPowerUpEffectedSquares(type, position + direction)) * PlaneBonus(position);
    moves.push_back({.score = score, .powerUpHint = position, .powerUpSwapDiff = direction});
  };
  add(SquarePosition::Self);
  for (const SquarePosition side : SquarePosition::FourNeighbours) {
    // A rainbow gets only the move on its own square; its swaps are not offered here.
    if (type != DropType::Rainbow && CanSwapInto(position, position + side)) add(side);
  }
  return moves;
}

void AgentUtils::ApplyBestMove(const std::vector<MoveTuple>& moves) {
  if (moves.empty()) return;
  // Pairs compare by score first, and subScore only breaks ties: (3, 10) beats (2, 900). Moves
  // equal in both are drawn from at random.
  const auto rank = [](const MoveTuple& move) { return std::pair(move.score, move.subScore); };
  const auto top = rank(*std::ranges::max_element(moves, {}, rank));
  std::vector<MoveTuple> best;
  std::ranges::copy_if(moves, std::back_inserter(best),
                       [&](const MoveTuple& move) { return rank(move) == top; });
  ApplyMove(quimbrell::GetRandomElement(best));
}

// The first hint that is set decides the kind of move, in the order combo, swap, power-up. OnSwap
// takes a starting square and a step, which is why the positions are subtracted; a power-up with
// the step Self is double-clicked in place instead.
void AgentUtils::ApplyMove(const MoveTuple& move) {
  PlayerControlManager& control = *PlayerControlManager::Instance;
  if (move.comboHint) {
    control.OnSwap(move.comboHint->primary, move.comboHint->secondary - move.comboHint->primary);
  } else if (move.swapHint) {
    control.OnSwap(move.swapHint->primaryPos, move.swapHint->mainPos - move.swapHint->primaryPos);
  } else if (move.powerUpHint && move.powerUpSwapDiff == SquarePosition::Self) {
    control.OnDoubleClick(*move.powerUpHint);
  } else if (move.powerUpHint) {
    control.OnSwap(*move.powerUpHint, move.powerUpSwapDiff);
  }
}

}  // namespace Match3
