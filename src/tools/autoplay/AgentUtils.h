#pragma once

#include "match3/rules/hints/HintManager.h"

namespace Match3 {

// How the thinking agents judge a move: by the squares it would hit, each worth more the closer it lies to
// what the goals need.
namespace AgentUtils {

inline constexpr float planeMultiplier = 1.25f;

// Before every decision.
void CalculateFeatures();
float GetValue(SquarePosition position);

MoveTuple SwapHintToMoveTuple(const HintManager::FittedHintTemplate& hint);
MoveTuple ComboHintToMoveTuple(const HintManager::ComboHint& hint);
// Fired where it stands, and after each swap that is open to it.
std::vector<MoveTuple> PowerUpHintToMoveTuple(SquarePosition position);

// Any of those that are equally best; nothing when there are none.
void ApplyBestMove(const std::vector<MoveTuple>& moves);
void ApplyMove(const MoveTuple& move);

// None for a square without a drop.
DropType DropAt(SquarePosition position);

}  // namespace AgentUtils

}  // namespace Match3
