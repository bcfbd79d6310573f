/*
 * Destroys its node on the first update after destroyTime seconds of real time since it awoke,
 * whatever the game's time scale.
 */
#include "match3/view/common/DestroyOnCompleteComponent.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(DestroyOnCompleteComponent);

void DestroyOnCompleteComponent::OnUpdate() {
  if (engine::Time::Realtime() - awakeTime > destroyTime) node->Destroy();
}

}  // namespace Match3
