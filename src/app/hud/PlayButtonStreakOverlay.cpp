/*
 * Plays the animator state whose number is the stored streak plus one, so a streak of 2 plays
 * StreakRise3; the animator's state names must keep this pattern.
 */
#include "app/hud/PlayButtonStreakOverlay.h"

#include <fmt/format.h>

#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"

namespace quimbrell {

ENGINE_COMPONENT(PlayButtonStreakOverlay);

void PlayButtonStreakOverlay::Fields(engine::Archive& a) { a("_animator", _animator); }

void PlayButtonStreakOverlay::RefreshStreakArea() {
  _animator->Play(fmt::format("StreakRise{}", _inventoryManager->GetValue(ScoreType::Streak) + 1));
}

}  // namespace quimbrell
