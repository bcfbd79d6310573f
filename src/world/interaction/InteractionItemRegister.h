#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Collider;
}  // namespace engine

namespace quimbrell {

class ItemVisualBase;
class MapItemVisualController;

// The touch target of one look of a map item (base, repair step or skin). It holds the visuals that can be
// touched now and tells the look's controller what the finger does. Each event carries the visual touched,
// or none when the finger has left the target.
class InteractionItemRegister : public engine::Component {
 public:
  using VisualEvent = engine::Event<engine::Ref<ItemVisualBase>>;

  void AddItem(engine::Ref<ItemVisualBase> visual);
  void AddItems(const std::vector<engine::Ref<ItemVisualBase>>& visuals);
  void RemoveItem(engine::Ref<ItemVisualBase> visual);
  void RemoveItems(const std::vector<engine::Ref<ItemVisualBase>>& visuals);
  void RemoveAllItems() { itemList.clear(); }
  // The first visual whose colliders hold this one, while the collider's node is active; else none.
  engine::Ref<ItemVisualBase> GetVisualColliders(engine::Ref<engine::Collider> collider) const;

  VisualEvent OnPressed;
  VisualEvent OnHoldStart;
  VisualEvent OnHoldEnd;
  VisualEvent OnHoldAborted;
  VisualEvent OnHold;
  VisualEvent OnFocusLost;
  VisualEvent OnPressedDown;

  std::vector<engine::Ref<ItemVisualBase>> itemList;
  engine::Ref<ItemVisualBase> lastActiveVisual;
  engine::Ref<MapItemVisualController> mainController;
};

}  // namespace quimbrell
