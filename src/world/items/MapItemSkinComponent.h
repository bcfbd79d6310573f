#pragma once

#include "world/items/MapItemRepairComponent.h"

namespace quimbrell {

// One skin of an item.
class MapItemSkinComponent : public MapItemLookComponent {
 public:
  // Its visuals appear or disappear one after another.
  engine::Promise AppearDisappear(bool appear);
};

}  // namespace quimbrell
