#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"

namespace quimbrell {

class InteractionItemRegister;
class ItemInteractionManager;
class LocalizationManager;
class SoundManager;
class UITweenHelper;
class ItemVisualBase;
class MapItemVisualController;
class MapLocatorGroupComponent;

// The item as the player first finds it, for example broken or missing.
class MapItemBaseVisualController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // A show activates this object first; a hide deactivates it once every visual has faded.
  engine::Promise SetVisualState(bool visible, bool instant);
  // Puts the base's visuals into its touch target, or takes them out.
  void SetInteraction(bool on);
  std::vector<engine::Ref<MapLocatorGroupComponent>> GetLocators() const;
  bool IsVisible() const { return _visible; }
  const std::vector<engine::Ref<ItemVisualBase>>& Visuals() const { return _itemVisualList; }

  // Template preparation.
  void PreProcess(engine::Ref<MapItemVisualController> main);

 private:
  void OnAwake() override;
  void OnStart() override;
  // Fills the touch target with the shown look's visuals; the target keeps no list of its own in templates.
  void FillTouchTarget();
  void OnPressed(engine::Ref<ItemVisualBase> visual);
  void OnHoldStart(engine::Ref<ItemVisualBase> visual);
  void OnHoldEnd(engine::Ref<ItemVisualBase> visual);

  bool _visible = false;
  engine::Ref<MapItemVisualController> _mainController;
  std::vector<engine::Ref<ItemVisualBase>> _itemVisualList;
  engine::Ref<InteractionItemRegister> _itemInteractionRegister;
  engine::InjectOptional<ItemInteractionManager> _interactionManager;
  engine::Inject<SoundManager> _soundManager;
  engine::Inject<UITweenHelper> _uiTweenHelper;
  engine::Inject<LocalizationManager> _localization;
};

}  // namespace quimbrell
