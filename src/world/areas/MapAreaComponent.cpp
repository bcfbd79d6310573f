#include "world/areas/MapAreaComponent.h"

#include "characters/seating/SeatingManager.h"
#include "characters/seating/Table.h"
#include "core/utils/TimerHelper.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/items/MapItemBase.h"
#include "world/items/NonItemSpriteVisual.h"
#include "world/items/SpriteItemVisual.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {
namespace {

// Where a new player's story stands, for a café without a story.
constexpr int startingActiveAreaNo = 1;

}  // namespace

ENGINE_COMPONENT(MapAreaComponent);

void MapAreaComponent::Fields(engine::Archive& a) {
  a("AreaNo", AreaNo);
  a("_items", _items);
  a("Tables", Tables);
}

// The items read whether their area is unlocked when they start, which may be before the area does.
const std::vector<engine::Ref<MapItemBase>>& MapAreaComponent::GetItemList() {
  if (_items.empty()) _items = node->GetAllInChildren<MapItemBase>(true);
  return _items;
}

// Each item that customers use carries its table; a table whose chairs are not listed sits at every seat
// group of its item's looks, of which the shown one counts.
void MapAreaComponent::GatherTables() {
  if (!Tables.empty()) return;
  for (const engine::Ref<MapItemBase>& item : GetItemList()) {
    const engine::Ref<Table> table = item ? item->node->Get<Table>() : nullptr;
    if (!table) continue;
    Tables.push_back(table);
    if (table->ChairGroup && table->ChairGroup->LocatorGroups.empty())
      table->ChairGroup->LocatorGroups = item->node->GetAllInChildren<MapLocatorGroupComponent>(true);
  }
}

void MapAreaComponent::OnAwake() {
  GatherTables();
  _isUnlocked = _isForceUnlocked || ActiveAreaNo() >= AreaNo;
}

int MapAreaComponent::ActiveAreaNoOf(const ExtendedQuestManager* quests) {
  return quests ? quests->ActiveAreaNo : startingActiveAreaNo;
}

int MapAreaComponent::ActiveAreaNo() const {
  return ActiveAreaNoOf(extendedQuestManager ? &*extendedQuestManager : nullptr);
}

void MapAreaComponent::OnStart() {
  const int active = ActiveAreaNo();
  _isUnlocked = _isForceUnlocked || active >= AreaNo;
  if (AreaNo < active) MarkCompleted();
  if (extendedQuestManager) {
    extendedQuestManager->OnActiveAreaChanged.Subscribe(
        this, [this](int activeAreaNo, ActiveQuest&) { OnActiveAreaChanged(activeAreaNo); });
  }
  SetUnlockTint(_isUnlocked || _isAlwaysVisible);
}

void MapAreaComponent::OnActiveAreaChanged(int activeAreaNo) {
  if (!_isUnlocked && AreaNo == activeAreaNo) {
    _isUnlocked = true;
    // The items took their messy pictures when they started; an area opened in play tidies up at once.
    for (const auto& visual : node->GetAllInChildren<SpriteItemVisual>()) visual->LoadAsset();
    for (const auto& visual : node->GetAllInChildren<NonItemSpriteVisual>()) visual->LoadAsset();
    SetUnlockTint(true);
  } else if (!_isCompleted && AreaNo < activeAreaNo) {
    MarkCompleted();
  }
}

void MapAreaComponent::MarkCompleted() {
  _isCompleted = true;
  if (seatingManager && !seatingManager->IsAreasContains(*this)) seatingManager->AddArea(AreaNo, this);
}

void MapAreaComponent::Dispose() {
  if (extendedQuestManager) extendedQuestManager->OnActiveAreaChanged.Unsubscribe(this);
}

void MapAreaComponent::SetUnlockTint(bool visible) {
  TimerHelper::StartTimer("AreaLoad", "TintColor");
  for (const auto& sprite : node->GetAllInChildren<engine::SpriteRenderer>()) {
    const bool white = visible || sprite->node->tag == DisableTintTag;
    // The alpha stays: a look may be fading in or out. Grey is without colour, as well as darker.
    sprite->color = (white ? engine::Color{1, 1, 1, 1} : TintColor).WithAlpha(sprite->color.a);
    if (sprite->look != engine::Look::Additive)
      sprite->look = white ? engine::Look::Normal : engine::Look::Grey;
  }
  TimerHelper::EndTimer("AreaLoad", "TintColor");
}

}  // namespace quimbrell
