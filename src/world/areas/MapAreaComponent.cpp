#include "world/areas/MapAreaComponent.h"

#include "core/utils/TimerHelper.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "world/items/MapItemBase.h"

namespace quimbrell {
namespace {

// The area of a player who has just started.
constexpr int startingActiveAreaNo = 1;

int ActiveAreaNo() {
  // TODO(story): read ExtendedQuestManager::ActiveAreaNo, and follow its OnActiveAreaChanged.
  return startingActiveAreaNo;
}

}  // namespace

ENGINE_COMPONENT(MapAreaComponent);

void MapAreaComponent::Fields(engine::Archive& a) {
  a("AreaNo", AreaNo);
  a("_items", _items);
}

// The items read whether their area is unlocked when they start, which may be before the area does.
const std::vector<engine::Ref<MapItemBase>>& MapAreaComponent::GetItemList() {
  if (_items.empty()) _items = node->GetAllInChildren<MapItemBase>(true);
  return _items;
}

void MapAreaComponent::OnAwake() { _isUnlocked = _isForceUnlocked || ActiveAreaNo() >= AreaNo; }

void MapAreaComponent::OnStart() {
  const int active = ActiveAreaNo();
  _isUnlocked = _isForceUnlocked || active >= AreaNo;
  if (AreaNo < active) MarkCompleted();
  SetUnlockTint(_isUnlocked || _isAlwaysVisible);
}

void MapAreaComponent::OnActiveAreaChanged(int activeAreaNo) {
  if (!_isUnlocked && AreaNo == activeAreaNo) {
    _isUnlocked = true;
    SetUnlockTint(true);
  } else if (!_isCompleted && AreaNo < activeAreaNo) {
    MarkCompleted();
  }
}

void MapAreaComponent::MarkCompleted() {
  _isCompleted = true;
  // TODO(characters): register the area's tables for seating (SeatingManager::AddArea), once.
}

void MapAreaComponent::Dispose() {}

void MapAreaComponent::SetUnlockTint(bool visible) {
  TimerHelper::StartTimer("AreaLoad", "TintColor");
  for (const auto& sprite : node->GetAllInChildren<engine::SpriteRenderer>()) {
    const bool white = visible || sprite->node->tag == DisableTintTag;
    // The alpha stays: a look may be fading in or out.
    sprite->color = (white ? engine::Color{1, 1, 1, 1} : TintColor).WithAlpha(sprite->color.a);
  }
  TimerHelper::EndTimer("AreaLoad", "TintColor");
}

}  // namespace quimbrell
