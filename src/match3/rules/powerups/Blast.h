#pragma once

#include "match3/rules/Squares.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "match3/view/powerups/PowerUpAnimationHelper.h"

// What the consumers of power-ups share.
namespace Match3 {

inline PowerUpAnimationHelper& PowerUpAnimations() {
  return *PowerUpManager::Instance->powerUpAnimationHelper;
}

// Callbacks for an effect's clip.
engine::Action<> ShineOf(SquarePosition position);
engine::Action<> GravityCheckOf(SquarePosition position);
WaveAction ShockWaveFrom(SquarePosition center, engine::Vec3 offset = engine::Vec3(0));

// What stands next to a blast trembles: a chain, a garland or a lit candle, and any block but a pie.
void ShakeObstacleAt(SquarePosition position, SquarePosition source, SquarePosition direction);
void ShakeBlockAt(SquarePosition position);

}  // namespace Match3
