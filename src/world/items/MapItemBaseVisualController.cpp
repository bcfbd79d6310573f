/*
 * Shows and hides an item's base look and keeps its touch target in step with it. Preparation
 * collects the visuals and the target; OnAwake refills the target from the stored fields, and
 * OnStart registers it and subscribes the press and hold handlers. The handlers react only when
 * the main controller says the item is animatable, and the same answer decides whether a change of
 * look may be animated.
 */
#include "world/items/MapItemBaseVisualController.h"

#include "core/localization/LocalizationManager.h"
#include "core/sound/SoundManager.h"
#include "core/tweens/UITweenHelper.h"
#include "engine/render/Camera.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/interaction/ItemInteractionVisualHelper.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemLooks.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {

ENGINE_COMPONENT(MapItemBaseVisualController);

void MapItemBaseVisualController::Fields(engine::Archive& a) {
  a("_visible", _visible);
  a("_visualState", _visible);  // the name in older templates
  a("_mainController", _mainController);
  a("_itemVisualList", _itemVisualList);
  a("_itemInteractionRegister", _itemInteractionRegister);
}

engine::Promise MapItemBaseVisualController::SetVisualState(bool visible, bool instant) {
  // The caller can ask for an instant change but cannot force an animated one: a non-animatable
  // item overrules instant = false.
  instant = instant || !looks::IsAnimatable(_mainController);
  if (visible) node->SetActive(true);
  for (const auto& visual : _itemVisualList) {
    if (visible && visual) visual->node->SetActive(true);  // after a disappearance
  }
  _visible = visible;
  // The touch target changes at the start, not when the promises resolve, so an item that is still
  // fading out no longer offers its visuals to a touch.
  SetInteraction(visible);
  std::vector<engine::Promise> changes;
  for (const auto& visual : _itemVisualList) {
    if (!visual) continue;
    if (!visible) {
      changes.push_back(visual->SetVisualState(false, instant));
    } else {
      // Each visual gets index 0, so the whole base appears together, without a stagger.
      changes.push_back(instant ? visual->SetVisualState(true, true) : visual->Appear(0));
    }
  }
  return engine::Promise::All(changes).Then(this, [this, visible] { node->SetActive(visible); });
}

void MapItemBaseVisualController::SetInteraction(bool on) {
  if (!_itemInteractionRegister) return;
  on ? _itemInteractionRegister->AddItems(_itemVisualList)
     : _itemInteractionRegister->RemoveItems(_itemVisualList);
}

std::vector<engine::Ref<MapLocatorGroupComponent>> MapItemBaseVisualController::GetLocators() const {
  // Depends on _visible, which changes as soon as SetVisualState is called, so a base that is
  // fading out already reports no locators.
  return _visible ? looks::LocatorsOf(_itemVisualList) : std::vector<engine::Ref<MapLocatorGroupComponent>>{};
}

void MapItemBaseVisualController::PreProcess(engine::Ref<MapItemVisualController> main) {
  _mainController = main;
  _itemVisualList = node->GetAllInChildren<ItemVisualBase>(true);
  // Looks at this node's own flag only; an inactive ancestor does not make the base count as
  // hidden.
  if (node->IsActiveSelf()) _visible = true;
  _itemInteractionRegister = node->GetOrAdd<InteractionItemRegister>();
  FillTouchTarget();
}

void MapItemBaseVisualController::OnAwake() { FillTouchTarget(); }

void MapItemBaseVisualController::FillTouchTarget() {
  if (!_itemInteractionRegister) return;
  _itemInteractionRegister->mainController = _mainController;
  // Emptied first, so that a second fill, on awake after preparation, starts from nothing. A
  // hidden base leaves the target empty.
  _itemInteractionRegister->RemoveAllItems();
  if (_visible) _itemInteractionRegister->AddItems(_itemVisualList);
}

void MapItemBaseVisualController::OnStart() {
  if (!_itemInteractionRegister) return;
  // The manager is optional; without it the handlers are still subscribed below.
  if (_interactionManager) _interactionManager->Register(_itemInteractionRegister);
  _itemInteractionRegister->OnPressed.Subscribe(this, &MapItemBaseVisualController::OnPressed);
  _itemInteractionRegister->OnHoldStart.Subscribe(this, &MapItemBaseVisualController::OnHoldStart);
  _itemInteractionRegister->OnHoldEnd.Subscribe(this, &MapItemBaseVisualController::OnHoldEnd);
}

void MapItemBaseVisualController::OnPressed(engine::Ref<ItemVisualBase> visual) {
  if (!looks::IsAnimatable(_mainController)) return;
  // The bounce needs a visual, but the sound does not: a press without one is still heard.
  if (visual) ItemInteractionVisualHelper::OnPress(visual);
  _soundManager->PlaySound(looks::PressSound);
}

void MapItemBaseVisualController::OnHoldStart(engine::Ref<ItemVisualBase> visual) {
  if (!visual || !looks::IsAnimatable(_mainController)) return;
  const engine::Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera) return;
  // The offset is added after the projection, so the text stands equally far from the item on
  // screen at any camera distance. A visual at (300, 400) puts it at (300, 500).
  const engine::Vec2 screen = camera->WorldToScreen(visual->node->Position()) + engine::Vec2(0, 100);
  _uiTweenHelper->CreateUITextTween(UITweenHelper::Type::NotSkinnableItem, engine::Vec3(screen, 0),
                                    _localization->GetLocalizedString("ui.tween.itemNotSkinnable"), 125,
                                    1.25f);
}

void MapItemBaseVisualController::OnHoldEnd(engine::Ref<ItemVisualBase> visual) {
  if (!visual || !looks::IsAnimatable(_mainController)) return;
  // The whole base bounces, not just the visual that was held.
  looks::Bounce(_itemVisualList);
}

}  // namespace quimbrell
