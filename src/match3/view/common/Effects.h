#pragma once

#include "engine/content/Template.h"
#include "match3/model/board/SquarePosition.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

// What the board's views share to place and start their effects.
namespace Match3 {

using EffectTemplate = std::shared_ptr<engine::Template>;
using ParticleSystems = std::vector<engine::Ref<engine::ParticleSystem>>;

// The degrees from "right" to a step of one square: 0, 90, 180 or -90. None for any other difference.
std::optional<int> StepAngle(SquarePosition difference);
// The degrees from the x axis, above -180 and up to 180.
float AngleOf(engine::Vec2 direction);

// From the pool, under the board's animations root. With a state, that is played.
engine::Ref<engine::Node> SpawnEffect(const EffectTemplate& effect, engine::Vec3 point,
                                      std::string_view state = {});
// From its beginning, showing its first frame at once.
void PlayState(engine::Animator& animator, std::string_view state);
void SetStartRotation(const ParticleSystems& systems, int degree);

}  // namespace Match3
