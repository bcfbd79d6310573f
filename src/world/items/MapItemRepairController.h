#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"

namespace quimbrell {

class InteractionItemRegister;
class ItemInteractionManager;
class SoundManager;
class ItemVisualBase;
class MapItemRepairComponent;
class MapItemVisualController;
class MapLocatorGroupComponent;

// The repair steps of an item; at most one is shown.
class MapItemRepairController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Promise SetRepairState(int index, bool instant);
  // Hides every step and keeps the active index and the touch target.
  engine::Promise CompleteRepairState(bool instant) { return SetVisualState(false, instant); }
  engine::Promise SetVisualState(bool visible, bool instant);
  std::vector<engine::Ref<MapLocatorGroupComponent>> GetLocators() const;
  int ActiveRepairIndex() const { return _activeRepairIndex; }
  int StepCount() const { return static_cast<int>(_repairStateList.size()); }

  // Template preparation.
  void PreProcess(engine::Ref<MapItemVisualController> main);

 private:
  void OnAwake() override;
  void OnStart() override;
  // Fills the touch target with the shown look's visuals; the target keeps no list of its own in templates.
  void FillTouchTarget();
  void OnPressed(engine::Ref<ItemVisualBase> visual);
  void OnHoldEnd(engine::Ref<ItemVisualBase> visual);

  engine::Ref<MapItemVisualController> _mainController;
  std::vector<engine::Ref<MapItemRepairComponent>> _repairStateList;
  int _activeRepairIndex = -1;
  engine::Ref<InteractionItemRegister> _itemInteractionRegister;
  engine::InjectOptional<ItemInteractionManager> _interactionManager;
  engine::Inject<SoundManager> _soundManager;
};

}  // namespace quimbrell
