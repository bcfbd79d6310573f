/*
 * Helpers that turn directions into degrees, spawn pooled effects on the board and start their
 * animations and particles. SpawnEffect goes through PlayState when it is given a state.
 */
#include "match3/view/common/Effects.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Pool.h"
#include "match3/model/board/BoardManager.h"

namespace Match3 {

using namespace engine;

std::optional<int> StepAngle(SquarePosition difference) {
  if (difference == SquarePosition::Right) return 0;
  if (difference == SquarePosition::Up) return 90;
  if (difference == SquarePosition::Left) return 180;
  if (difference == SquarePosition::Down) return -90;
  return std::nullopt;
}

// Straight down gives -90 and straight left 180.
float AngleOf(Vec2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)); }

Ref<Node> SpawnEffect(const EffectTemplate& effect, Vec3 point, std::string_view state) {
  const Ref<Node> spawned = Pool::Of(effect)->Spawn(point, BoardManager::Instance->animationsRoot);
  // A named state needs an animator on the effect's root node, as it is dereferenced unchecked.
  if (!state.empty()) PlayState(*spawned->Get<Animator>(), state);
  return spawned;
}

void PlayState(Animator& animator, std::string_view state) {
  // Enabled first, so that the state also plays on an animator that was switched off.
  animator.SetEnabled(true);
  animator.Play(state);
}

void SetStartRotation(const ParticleSystems& systems, int degree) {
  // The particle systems take radians, so 90 is stored as about 1.57.
  for (const auto& system : systems) system->startRotation = glm::radians(static_cast<float>(degree));
}

}  // namespace Match3
