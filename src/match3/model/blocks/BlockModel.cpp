#include "match3/model/blocks/BlockModel.h"

#include "core/extensions/JoxListExtensions.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/state/StateManager.h"

namespace Match3 {
namespace {

constexpr float SmoothiePowerUpDelay = 0.5f;

bool IsBlow(TriggerSource source) {
  return source == TriggerSource::PowerUp || source == TriggerSource::Neighbor ||
         source == TriggerSource::Hammer;
}

}  // namespace

int BlockModel::CommitDecrease() {
  commits.insert(commitIdGenerator);
  return commitIdGenerator++;
}

bool CupcakeBlockModel::CheckTriggerSource(TriggerSource source, int, DropType) { return IsBlow(source); }

bool SmoothieBlockModel::CheckTriggerSource(TriggerSource source, int sourceId, DropType sourceType) {
  if (source == TriggerSource::Neighbor) return ContainsType(sourceType);

  const float now = engine::Time::SinceSceneLoad();
  if (source == TriggerSource::Hammer) {
    HitWithAnyColor(sourceId);
  } else if (source == TriggerSource::PowerUp && now > powerUpLastHitTime + SmoothiePowerUpDelay &&
             powerUpTriggerIds.insert(sourceId).second) {
    powerUpLastHitTime = now;
    HitWithAnyColor(sourceId);
  }
  return false;
}

// None marks an empty slot.
bool SmoothieBlockModel::ContainsType(DropType dropType) const {
  return dropType != DropType::None && std::ranges::count(dropTypes, dropType) > 0;
}

void SmoothieBlockModel::HitWithAnyColor(int sourceId) {
  std::vector<DropType> colors = dropTypes;
  std::erase(colors, DropType::None);
  TriggerRouter::Trigger(mainPosition, TriggerSource::Neighbor, sourceId,
                         quimbrell::GetRandomElement(colors));
}

bool TableClothBlockModel::CheckTriggerSource(TriggerSource source, int, DropType) {
  return source == TriggerSource::TableClothTarget;
}

// The hammer is spent before it strikes, so it lands even where a power-up without an id has already hit.
bool PieBlockModel::CheckTriggerSource(TriggerSource source, int sourceId, DropType) {
  return source == TriggerSource::Hammer ||
         (source == TriggerSource::PowerUp && triggerIds.insert(sourceId).second);
}

// With nowhere to throw to, the ice cream lands on the machine's own square: only the last one may.
bool IceCreamMachineBlockModel::CheckTriggerSource(TriggerSource source, int, DropType) {
  return IsBlow(source) && (durability == 1 || !StateManager::Instance->RandomPowerUpPositions().empty());
}

}  // namespace Match3
