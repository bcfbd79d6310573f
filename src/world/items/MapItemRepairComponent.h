#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"

namespace quimbrell {

class ItemVisualBase;

// One repair step of an item, or one of its skins: the visuals below it.
class MapItemLookComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // A show activates this object first; the object goes inactive once a hide is complete.
  engine::Promise SetVisualState(bool visible, bool instant);
  const std::vector<engine::Ref<ItemVisualBase>>& GetVisualList() const { return _visualList; }

  // Template preparation: the visuals below, in child order.
  void PreProcess();

 protected:
  std::vector<engine::Ref<ItemVisualBase>> _visualList;
};

class MapItemRepairComponent : public MapItemLookComponent {};

}  // namespace quimbrell
