#pragma once

#include <optional>

#include "engine/scene/Node.h"

namespace quimbrell {

class Character;
class ItemPreSitMapLocator;
class ItemSitMapLocator;
class ItemStandMapLocator;
class ItemVisualBase;
class MapLocator;

// The seats, pre-seat spots, standing spots and walk spots of one item visual, shown and hidden with it.
// A character reserves the whole group while it uses the item.
class MapLocatorGroupComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // The owning visual is shown.
  bool IsActive() const;
  void SetVisible(bool visible);

  bool HasSitLocator() const;
  bool HasStandLocator() const;
  bool HasWalkLocator() const;
  // A random one of the kind, or none.
  engine::Ref<ItemSitMapLocator> GetSitLocator() const;
  engine::Ref<ItemPreSitMapLocator> GetPreSitLocator() const;
  engine::Ref<ItemStandMapLocator> GetItemStandLocator() const;
  // A pre-seat spot when the group has seats, else a standing spot, else a walk spot; none (with an error)
  // when it has none of them.
  std::optional<engine::Vec3> GetMoveLocation() const;

  // Every reservable locator, in list order; one held by another character stays with it.
  void ReserveAll(engine::Ref<Character> character);
  void RelaseAll(engine::Ref<Character> character);
  bool IsReserved() const;
  bool IsReservedBy(engine::Ref<Character> character) const;
  // Makes the customers at the item's table stand up, when some locator of the group is held.
  void ForceRelease();

  std::vector<engine::Ref<MapLocator>> LocatorList;  // filled from the node and below when empty
  engine::Ref<ItemVisualBase> ItemVisual;

 private:
  void OnAwake() override;
};

}  // namespace quimbrell
