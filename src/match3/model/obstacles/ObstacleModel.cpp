#include "match3/model/obstacles/ObstacleModel.h"

#include "match3/model/board/BoardManager.h"

namespace Match3 {

bool ObstacleModel::CheckTriggerSource(TriggerSource source) const {
  if (!(acceptedSources & 1u << static_cast<int>(source)) || !canChangeState) return false;
  // Honey and jam take the loss of a neighbouring drop, but not while an effect is busy with their square.
  return source != TriggerSource::DropDestroy || !BoardManager::Instance->IsLocked(position);
}

bool ObstacleModel::IsRecovering() const {
  return engine::Time::SinceSceneLoad() - lastHitTime < triggerDelay;
}

}  // namespace Match3
