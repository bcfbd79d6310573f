/*
 * Lets bots play a level through the same controls that AgentUtils uses. PlayingAgent::Play runs
 * the loop and takes its waits from pace, while the agents below supply MakeMove, which picks
 * among the hints of HintManager and carries out one move. WeightedAgent draws the kind of move by
 * weight, SemiProAgent does so and then takes the best of that kind, and ProfessionalAgent
 * compares all moves by score.
 */
#include "tools/autoplay/Agents.h"

#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "tools/autoplay/AgentUtils.h"

namespace Match3 {
namespace {

using AgentUtils::DropAt;
using AgentUtils::GetValue;

bool IsInPlay() { return LimitManager::Instance->CanMove() && !StateManager::Instance->HasEnded(); }

// Looks again every half second, and returns without waiting if nothing is playing.
engine::Routine WhileBusy() {
  while (AnimationTracker::Instance->IsAnyPlaying()) co_await engine::Seconds(0.5f);
}

// The temporary copy holds a share of the tutorial until the call returns, even if activeTutorial
// is replaced meanwhile.
void FollowTutorial() { std::shared_ptr(Match3TutorialManager::Instance->activeTutorial)->MockUserInput(); }

float GetPowerupScore(DropType type) {
  static const std::map<DropType, float> scores = {{DropType::Plane, 1},
                                                   {DropType::FireworkHorizontal, 2},
                                                   {DropType::FireworkVertical, 2},
                                                   {DropType::Bomb, 3},
                                                   {DropType::Rainbow, 4}};
  return scores.contains(type) ? scores.at(type) : 0;
}

float GetComboScore(const HintManager::ComboHint& hint) {
  // The primary piece outweighs the secondary, whose score is at most 4: rainbow with plane gives
  // 401, plane with rainbow 104.
  return 100 * GetPowerupScore(DropAt(hint.primary)) + GetPowerupScore(DropAt(hint.secondary));
}

}  // namespace

ENGINE_COMPONENT(AggressiveAgent);
ENGINE_COMPONENT(WhaleAgent);
ENGINE_COMPONENT(SemiProAgent);
ENGINE_COMPONENT(ProfessionalAgent);

// Plays nothing and reports completion at once.
void NullAgent::StartPlay(engine::Action<> onComplete, engine::Action<>) {
  if (onComplete) onComplete();
}

// The callbacks are moved into Play's by-value parameters, which live in the coroutine and so
// outlast this call.
void PlayingAgent::StartPlay(engine::Action<> onComplete, engine::Action<> onAboutToLose) {
  Run(Play(std::move(onComplete), std::move(onAboutToLose)));
}

engine::Routine PlayingAgent::Play(engine::Action<> onComplete, engine::Action<> onAboutToLose) {
  while (IsInPlay()) {
    if (pace.before > 0) co_await engine::Seconds(pace.before);
    if (pace.waitsForRestBefore) co_await WhileBusy();
    {
      // The block closes before the next co_await, so the scope covers the move and not the pause
      // after it.
      const engine::FrameRecorder::Scope scope("agent's move");  // the bot's choice, and the move it makes
      MakeMove();
    }
    if (pace.after > 0) co_await engine::Seconds(pace.after);
    if (pace.waitsForRestAfter) co_await WhileBusy();
    // With exactly one move left, the agent reports it and stops with that move unplayed. The
    // closing wait and onComplete still follow.
    if (pace.heedsLastMove && onAboutToLose && LimitManager::Instance->GetRemainingMoves() == 1) {
      onAboutToLose();
      break;
    }
  }
  co_await engine::Seconds(pace.ending);
  onComplete();
}

// Only the proportions of the weights count, because the roll's range is their sum.
void WeightedAgent::Fields(engine::Archive& a) {
  a("swapWeight", swapWeight);
  a("powerupWeight", powerupWeight);
  a("comboWeight", comboWeight);
}

// Draws one kind of move by weight, counting only the kinds that have a hint. With weights 5, 3
// and 2 and all three present, a roll below 5 plays the combo, below 8 the power-up, and the rest
// the swap. With no hint at all, no move is made.
void WeightedAgent::MakeMove() {
  FollowTutorial();
  const HintManager& hints = *HintManager::Instance;
  const auto combo = hints.FindComboHint();
  const auto powerUp = hints.FindPowerUpHint();
  const auto swap = hints.FindSwapHint();
  const float roll = engine::Random::Range(
      0.f, (combo ? comboWeight : 0) + (powerUp ? powerupWeight : 0) + (swap ? swapWeight : 0));

  // Without a combo its weight still counts in the second threshold, which favours the power-up.
  PlayerControlManager& control = *PlayerControlManager::Instance;
  if (combo && roll < comboWeight) {
    control.OnSwap(combo->secondary, combo->primary - combo->secondary);
  } else if (powerUp && roll < comboWeight + powerupWeight) {
    control.OnDoubleClick(*powerUp);
  } else if (swap) {
    control.OnSwap(swap->targetPosition, swap->primaryPosition - swap->targetPosition);
  }
}

void SemiProAgent::Fields(engine::Archive& a) {
  a("matchWeight", matchWeight);
  a("mergeWeight", mergeWeight);
  a("powerupWeight", powerupWeight);
  a("comboWeight", comboWeight);
}

// Sorts the hints into four lists, draws a list by weight, then plays the best move in it. The
// features must be calculated first, since GetValue feeds the ranking of each list.
void SemiProAgent::MakeMove() {
  FollowTutorial();
  AgentUtils::CalculateFeatures();
  const HintManager& hints = *HintManager::Instance;
  std::vector<MoveTuple> combos, powerUps, matches, merges;

  for (const auto& hint : hints.FindAllComboHints()) {
    if (!IsPowerUp(DropAt(hint.primary)) || !IsPowerUp(DropAt(hint.secondary))) continue;
    combos.push_back({.score = GetComboScore(hint), .subScore = GetValue(hint.primary), .comboHint = hint});
  }
  for (const SquarePosition position : hints.FindAllPowerUpHints()) {
    for (MoveTuple& move : AgentUtils::PowerUpHintToMoveTuple(position)) {
      // Replaces the summed score with the rank of the power-up's type; the value of the square
      // where it ends up only breaks ties.
      move.score = GetPowerupScore(DropAt(position));
      move.subScore = GetValue(position + move.powerUpSwapDiff);
      powerUps.push_back(move);
    }
  }
  for (const auto& hint : hints.FindAllSwapHints()) {
    if (const DropType made = hint.matchTemplate->powerUp; made == DropType::None) {
      matches.push_back({.score = GetValue(hint.mainPos), .swapHint = hint});
    } else {
      // Merges rank by the power-up that they make, then by place, whereas plain matches have only
      // the place to go by.
      merges.push_back(
          {.score = GetPowerupScore(made), .subScore = GetValue(hint.mainPos), .swapHint = hint});
    }
  }

  std::vector<std::pair<const std::vector<MoveTuple>*, float>> thresholds;
  float total = 0;
  for (const auto& [moves, weight] : {std::pair(&combos, comboWeight),
                                      {&powerUps, powerupWeight},
                                      {&matches, matchWeight},
                                      {&merges, mergeWeight}}) {
    // Stores running totals, and skips empty lists so that their weight is not drawn. If only
    // matches and merges exist, with weights 4 and 3, the bounds are 4 and 7, and a roll of 5
    // picks the merges.
    if (!moves->empty()) thresholds.emplace_back(moves, total += weight);
  }
  const float roll = engine::Random::Range(0.f, total);
  const auto chosen =
      std::ranges::find_if(thresholds, [roll](const auto& entry) { return entry.second > roll; });
  // If all lists are empty there is no bound to find, and the equally empty merges make
  // ApplyBestMove do nothing.
  AgentUtils::ApplyBestMove(chosen == thresholds.end() ? merges : *chosen->first);
}

// Puts every kind of move into one pool. They can be compared because each score is a sum of
// square values from the same feature map, times its bonuses.
void ProfessionalAgent::MakeMove() {
  AgentUtils::CalculateFeatures();
  const HintManager& hints = *HintManager::Instance;
  std::vector<MoveTuple> moves;
  for (const auto& hint : hints.FindAllComboHints()) moves.push_back(AgentUtils::ComboHintToMoveTuple(hint));
  for (const SquarePosition position : hints.FindAllPowerUpHints()) {
    std::ranges::move(AgentUtils::PowerUpHintToMoveTuple(position), std::back_inserter(moves));
  }
  for (const auto& hint : hints.FindAllSwapHints()) moves.push_back(AgentUtils::SwapHintToMoveTuple(hint));
  AgentUtils::ApplyBestMove(moves);
}

}  // namespace Match3
