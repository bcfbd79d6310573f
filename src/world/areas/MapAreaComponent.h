#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace quimbrell {

class ExtendedQuestManager;
class MapItemBase;
class SeatingManager;
class Table;

// The root of one café area in the scene: its number, its map items and its tables. An area is unlocked
// (in colour, its items "Nice") once the story has reached it, and completed (its tables serve customers)
// once the story has passed it; a locked area is grey unless it is always visible. Map items take the café's
// services by injection, like every component of the area.
class MapAreaComponent : public engine::Component {
 public:
  static constexpr engine::Color TintColor{128 / 255.f, 128 / 255.f, 128 / 255.f, 1};
  static constexpr char DisableTintTag[] = "DisableTint";

  void Fields(engine::Archive& a) override;

  // White where visible, else TintColor, on every sprite of the area's active nodes but those tagged
  // "DisableTint".
  void SetUnlockTint(bool visible);
  void SetAlwaysVisible() { _isAlwaysVisible = true; }
  void ForceUnlock() { _isForceUnlocked = _isUnlocked = true; }
  // The template's list, or else the items below the area, in hierarchy order.
  const std::vector<engine::Ref<MapItemBase>>& GetItemList();

  bool IsUnlocked() const { return _isUnlocked; }
  bool IsAlwaysVisible() const { return _isAlwaysVisible; }
  bool IsCompleted() const { return _isCompleted; }

  // Where the story stands: the quests' active area, or a new player's where there are none. An area of that
  // number or below is unlocked.
  static int ActiveAreaNoOf(const ExtendedQuestManager* quests);

  // The story moved on to another area.
  void OnActiveAreaChanged(int activeAreaNo);
  void Dispose();

  int AreaNo = 0;
  std::vector<engine::Ref<Table>> Tables;  // gathered from the area's items when the template names none

 private:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override { Dispose(); }
  void MarkCompleted();

  int ActiveAreaNo() const;
  void GatherTables();

  engine::InjectOptional<ExtendedQuestManager> extendedQuestManager;  // none in tests of the map alone
  engine::InjectOptional<SeatingManager> seatingManager;
  std::vector<engine::Ref<MapItemBase>> _items;
  bool _isForceUnlocked = false;
  bool _isUnlocked = false;
  bool _isAlwaysVisible = false;
  bool _isCompleted = false;
};

}  // namespace quimbrell
