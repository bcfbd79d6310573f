#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"
#include "world/items/ItemData.h"

namespace quimbrell {

class ItemVisualBase;
class MapAreaComponent;
class MapItemBaseVisualController;
class MapItemRepairController;
class MapItemSkinController;
class MapLocatorGroupComponent;
class TimedQuestMapIndicator;
struct ActiveTask;

// The entry point to one item's look: its base, its repair steps and its skins. Story commands, the area
// loader, the skin screens and the characters go through it. "Instant" is the caller's flag or the item's
// record not being animatable.
class MapItemVisualController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetItemData(const ItemData& record) { _itemData = record; }
  const ItemData* GetItemData() const { return _itemData ? &*_itemData : nullptr; }
  bool HasItemData() const { return _itemData.has_value(); }
  // The record's template name, or the name of this controller's parent without a record.
  std::string ItemTemplateName() const;
  int ItemId() const { return _itemData ? _itemData->id : 0; }
  bool IsAnimatable() const { return _itemData && _itemData->animatable; }

  // Without a base it logs an error and answers an empty promise, which nobody waits on.
  std::optional<engine::Promise> SetBase(bool visible, bool instant);
  engine::Promise SetRepairIndex(int index, bool instant);
  engine::Promise CompleteRepair(bool instant);
  engine::Promise SetSkin(int index, bool instant);
  // Switches the active skin without animating the skins.
  void SetSkinData(int index);
  bool IsSkinnedItem() const;

  // Where characters may sit or stand at the current look.
  std::vector<engine::Ref<MapLocatorGroupComponent>> GetActiveLocatorGroups() const;
  engine::Ref<MapLocatorGroupComponent> GetLastActiveGroupComponent(const ItemVisualBase& visual) const;

  engine::Ref<MapAreaComponent> Area() const { return _area; }
  engine::Ref<MapItemSkinController> SkinController;
  engine::Ref<MapItemRepairController> RepairController;
  engine::Ref<MapItemBaseVisualController> BaseVisualController;

  // The marker of a running timed task over the item, once.
  void ShowIndicator(const ActiveTask& task);

  // Template preparation.
  void PreProcess(engine::Ref<MapAreaComponent> area);

 private:
  void OnAwake() override;
  void HideBase();

  engine::Ref<MapAreaComponent> _area;
  std::optional<ItemData> _itemData;
  engine::Ref<TimedQuestMapIndicator> _timedQuestMapIndicator;
};

}  // namespace quimbrell
