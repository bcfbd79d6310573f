/*
 * Switches an item between its repair steps, of which _activeRepairIndex names the current one,
 * and keeps that step's visuals in the touch target. Preparation collects the steps; OnAwake
 * refills the target, and OnStart registers it and subscribes the handlers. An index outside the
 * list means that no step is active, so the methods that use it check its range first.
 */
#include "world/items/MapItemRepairController.h"

#include "core/sound/SoundManager.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/interaction/ItemInteractionVisualHelper.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemLooks.h"
#include "world/items/MapItemRepairComponent.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {

ENGINE_COMPONENT(MapItemRepairController);

void MapItemRepairController::Fields(engine::Archive& a) {
  a("_mainController", _mainController);
  a("_repairStateList", _repairStateList);
  a("_activeRepairIndex", _activeRepairIndex);
  a("_itemInteractionRegister", _itemInteractionRegister);
}

// Every step gets a call, not just the old and the new one. With three steps and a change from 0
// to 2, step 2 is shown, 0 and 1 are hidden, and the touch target swaps step 0's visuals for those
// of step 2. An index of -1 hides them all and leaves none of them in the target.
engine::Promise MapItemRepairController::SetRepairState(int index, bool instant) {
  instant = instant || !looks::IsAnimatable(_mainController);
  std::vector<engine::Promise> steps;
  for (int i = 0; i < StepCount(); ++i) {
    if (_repairStateList[i]) steps.push_back(_repairStateList[i]->SetVisualState(i == index, instant));
  }
  // Setting the same index again leaves the target alone, so its visuals are not added a second
  // time.
  if (index != _activeRepairIndex && _itemInteractionRegister) {
    if (_activeRepairIndex >= 0 && _activeRepairIndex < StepCount())
      _itemInteractionRegister->RemoveItems(_repairStateList[_activeRepairIndex]->GetVisualList());
    if (index >= 0 && index < StepCount())
      _itemInteractionRegister->AddItems(_repairStateList[index]->GetVisualList());
  }
  // Must follow the swap above, which still needs the old index. It does not wait for the
  // animations, so GetLocators answers for the new step at once.
  _activeRepairIndex = index;
  return engine::Promise::All(steps);
}

// Gives every step the same visibility, and leaves _activeRepairIndex and the touch target as they
// were.
engine::Promise MapItemRepairController::SetVisualState(bool visible, bool instant) {
  instant = instant || !looks::IsAnimatable(_mainController);
  std::vector<engine::Promise> steps;
  for (const auto& step : _repairStateList) {
    if (step) steps.push_back(step->SetVisualState(visible, instant));
  }
  return engine::Promise::All(steps);
}

std::vector<engine::Ref<MapLocatorGroupComponent>> MapItemRepairController::GetLocators() const {
  if (_activeRepairIndex < 0 || _activeRepairIndex >= StepCount()) return {};
  return looks::LocatorsOf(_repairStateList[_activeRepairIndex]->GetVisualList());
}

void MapItemRepairController::PreProcess(engine::Ref<MapItemVisualController> main) {
  _mainController = main;
  _repairStateList = node->GetAllInChildren<MapItemRepairComponent>(true);
  // The steps must be prepared before FillTouchTarget runs below, because it reads the visual
  // lists that they collect here.
  for (const auto& step : _repairStateList) step->PreProcess();
  // Step 0 counts as active only if no ancestor is switched off either; otherwise the index keeps
  // its value.
  if (!_repairStateList.empty() && looks::IsActiveInHierarchy(*_repairStateList.front()->node))
    _activeRepairIndex = 0;
  _itemInteractionRegister = node->GetOrAdd<InteractionItemRegister>();
  FillTouchTarget();
}

void MapItemRepairController::OnAwake() { FillTouchTarget(); }

void MapItemRepairController::FillTouchTarget() {
  if (!_itemInteractionRegister) return;
  _itemInteractionRegister->mainController = _mainController;
  // The target is emptied even when no step is active, so nothing from an earlier fill stays
  // touchable.
  _itemInteractionRegister->RemoveAllItems();
  if (_activeRepairIndex >= 0 && _activeRepairIndex < StepCount())
    _itemInteractionRegister->AddItems(_repairStateList[_activeRepairIndex]->GetVisualList());
}

void MapItemRepairController::OnStart() {
  if (!_itemInteractionRegister) return;
  if (_interactionManager) _interactionManager->Register(_itemInteractionRegister);
  _itemInteractionRegister->OnPressed.Subscribe(this, &MapItemRepairController::OnPressed);
  _itemInteractionRegister->OnHoldEnd.Subscribe(this, &MapItemRepairController::OnHoldEnd);
}

void MapItemRepairController::OnPressed(engine::Ref<ItemVisualBase> visual) {
  if (!looks::IsAnimatable(_mainController)) return;
  if (visual) ItemInteractionVisualHelper::OnPress(visual);
  _soundManager->PlaySound(looks::PressSound);
}

// Bounces all visuals of the active step, whichever of them was held; with no active step nothing
// moves.
void MapItemRepairController::OnHoldEnd(engine::Ref<ItemVisualBase> visual) {
  if (!visual || !looks::IsAnimatable(_mainController)) return;
  if (_activeRepairIndex >= 0 && _activeRepairIndex < StepCount())
    looks::Bounce(_repairStateList[_activeRepairIndex]->GetVisualList());
}

}  // namespace quimbrell
