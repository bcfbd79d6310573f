/*
 * Looks up the template of a sound type, spawns a copy from that template's pool under this node,
 * and lets the copy decide whether it may play.
 */
#include "match3/view/sound/AudioPool.h"

#include "engine/scene/Pool.h"
#include "match3/view/sound/Match3SoundComponent.h"

namespace Match3 {

ENGINE_COMPONENT(AudioPool);

void AudioPool::Fields(engine::Archive& a) { a("templates", templates); }

void AudioPool::Play(Match3AudioType type) {
  const auto sound = templates.find(type);
  if (sound == templates.end()) return;
  engine::Pool::Of(sound->second)->Spawn(engine::Vec3(0), node)->Get<Match3SoundComponent>()->PlayAudio();
}

}  // namespace Match3
