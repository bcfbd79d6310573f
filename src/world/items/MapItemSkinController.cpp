/*
 * Keeps one skin of an item active and ties drawing, touch, locators and camera focus to that one
 * index. SetSkin starts the change of look and then lets SetSkinData move the touch target, which
 * can also be done alone. PreProcess prepares the references in the template; at run time OnAwake
 * fills the touch target and OnStart connects its signals. A hold puts up an arrow, and when the
 * arrow's animation finishes the skin screen opens; letting go or moving earlier takes back both
 * the arrow and the screen's preparation.
 */
#include "world/items/MapItemSkinController.h"

#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "story/cutscenes/CutsceneManager.h"
#include "world/camera/IsometricCameraController.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/interaction/ItemHoldArrowController.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/interaction/ItemInteractionVisualHelper.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemLooks.h"
#include "world/items/MapItemSkinComponent.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/MapLocatorGroupComponent.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionUIHelper.h"

namespace quimbrell {
namespace {

constexpr int HoldOpenedScreenLog = 200302;
// The camera's move and its zoom share this length, so they end together.
constexpr float FocusSeconds = 0.3f;
constexpr float FocusZoom = 3;

}  // namespace

ENGINE_COMPONENT(MapItemSkinController);

// The arrow, the camera tween and the cached centre are left out: they belong to a running scene,
// not to the template.
void MapItemSkinController::Fields(engine::Archive& a) {
  a("_mainController", _mainController);
  a("_skinList", _skinList);
  a("_activeSkinIndex", _activeSkinIndex);
  a("_itemInteractionRegister", _itemInteractionRegister);
}

// Null without a main controller, and also while that controller has no record.
const ItemData* MapItemSkinController::ItemData() const {
  return _mainController ? _mainController->GetItemData() : nullptr;
}

const std::vector<engine::Ref<ItemVisualBase>>& MapItemSkinController::SkinVisuals(int index) const {
  // The result is a reference, so the empty answer needs a list that outlives the call. Index -1,
  // the state before any skin is chosen, ends here, which lets ActiveVisuals() be called at any
  // time.
  static const std::vector<engine::Ref<ItemVisualBase>> none;
  if (index < 0 || index >= SkinCount() || !_skinList[index]) return none;
  return _skinList[index]->GetVisualList();
}

// A skin that the item does not have, as a damaged save or one from other content may name, changes nothing:
// with every skin hidden and none of them the touch target's, the item left the café for good, with nothing
// left to hold to choose another.
bool MapItemSkinController::IsUnknownSkin(int index) const {
  // An empty entry in the list counts as unknown too. With three filled entries 0 to 2 pass, while
  // 3 and -1 are reported, so no caller can switch back to "no skin" this way.
  if (index >= 0 && index < SkinCount() && _skinList[index]) return false;
  engine::Log::Error(fmt::format("The item {} has no skin {}; it keeps skin {}",
                                 _mainController ? _mainController->ItemId() : 0, index, _activeSkinIndex));
  return true;
}

engine::Promise MapItemSkinController::SetSkin(int index, bool instant) {
  // The promise is already resolved, so a caller that waits for the change carries on.
  if (IsUnknownSkin(index)) return engine::Promise::Resolved();
  // A still item changes at once, whatever the caller asked for.
  instant = instant || !looks::IsAnimatable(_mainController);
  std::vector<engine::Promise> skins;
  // Each skin gets its state, not just the old and the new one, so a template that had several
  // skins showing ends up with one.
  for (int i = 0; i < SkinCount(); ++i) {
    if (_skinList[i]) skins.push_back(_skinList[i]->SetVisualState(i == index, instant));
  }
  // Runs as soon as the changes of look have started, not when they end: touches go to the new
  // skin while the old one may still be fading.
  SetSkinData(index);
  return engine::Promise::All(skins);
}

void MapItemSkinController::SetSkinData(int index) {
  // The index is checked here again because the main controller also calls this directly. Setting
  // the active skin again leaves the touch target as it is.
  if (index == _activeSkinIndex || IsUnknownSkin(index)) return;
  if (_itemInteractionRegister) {
    // The old visuals must go before the index changes, since ActiveVisuals() reads it. Going from
    // skin 0 to skin 2 removes the visuals of 0, adds those of 2 and then stores 2; from -1 there
    // is nothing to remove.
    _itemInteractionRegister->RemoveItems(ActiveVisuals());
    _itemInteractionRegister->AddItems(_skinList[index]->GetVisualList());
  }
  _activeSkinIndex = index;
}

engine::Promise MapItemSkinController::AppearDisappear(bool appear) {
  if (!looks::IsAnimatable(_mainController)) return SetSkin(_activeSkinIndex, true);
  // Without an active skin there is nothing to animate, and the caller is not kept waiting.
  if (_activeSkinIndex < 0 || _activeSkinIndex >= SkinCount() || !_skinList[_activeSkinIndex])
    return engine::Promise::Resolved();
  return _skinList[_activeSkinIndex]->AppearDisappear(appear);
}

std::vector<engine::Ref<MapLocatorGroupComponent>> MapItemSkinController::GetLocators() const {
  return looks::LocatorsOf(ActiveVisuals());
}

std::array<engine::Vec3, 2> MapItemSkinController::GetBoundsOfColliders() const {
  // Both points stay zero when the active skin has no colliders or there is no active skin.
  std::array<engine::Vec3, 2> points{engine::Vec3(0), engine::Vec3(0)};
  for (const auto& visual : ActiveVisuals()) {
    if (!visual) continue;
    for (const auto& collider : visual->VisualColliders()) {
      if (!collider) continue;
      const engine::Bounds bounds = looks::WorldBoundsOf(*collider);
      // A zero point stands for "no collider yet", so the first collider sets it and later ones
      // are averaged in. Minimum x values of 2, 4 and 8 give 2, then 3, then 5.5: the last
      // collider weighs half, so the order of the colliders matters.
      points[0] = points[0] == engine::Vec3(0) ? bounds.min : (points[0] + bounds.min) * 0.5f;
      points[1] = points[1] == engine::Vec3(0) ? bounds.max : (points[1] + bounds.max) * 0.5f;
    }
  }
  return points;
}

engine::Vec3 MapItemSkinController::GetCenterOfColliders() {
  // Returns before the cache is touched, so a call made too early does not fix the controller's
  // position as the centre for good.
  if (_activeSkinIndex < 0) return node->Position();
  if (_centerOfColliders) return *_centerOfColliders;
  engine::Vec3 sum(0);
  int count = 0;
  for (const auto& visual : ActiveVisuals()) {
    if (!visual) continue;
    for (const auto& collider : visual->VisualColliders()) {
      if (!collider) continue;
      // Takes the position of the collider's node, not the middle of its bounds.
      sum += collider->node->Position();
      ++count;
    }
  }
  // A skin without colliders is centred on its controller.
  _centerOfColliders = count > 0 ? sum / static_cast<float>(count) : node->Position();
  return *_centerOfColliders;
}

void MapItemSkinController::PreProcess(engine::Ref<MapItemVisualController> main) {
  _mainController = main;
  _skinList = node->GetAllInChildren<MapItemSkinComponent>(true);
  for (const auto& skin : _skinList) skin->PreProcess();
  // Without a stored index the skin that is drawn is the active one, or the item would show a look that no
  // touch reaches. A controller that starts inactive starts without a skin.
  for (int i = 0; _activeSkinIndex < 0 && i < SkinCount(); ++i) {
    // The first skin found wins, because the loop's condition fails once an index is set. A stored
    // index of 0 or more skips the loop altogether.
    if (looks::IsActiveInHierarchy(*_skinList[i]->node)) _activeSkinIndex = i;
  }
  // Reuses a register that is already on the node, so preparing a template twice does not add a
  // second one.
  _itemInteractionRegister = node->GetOrAdd<InteractionItemRegister>();
  // Has to follow the choice of the active index, from which the visuals are taken.
  FillTouchTarget();
}

void MapItemSkinController::OnAwake() { FillTouchTarget(); }

void MapItemSkinController::FillTouchTarget() {
  if (!_itemInteractionRegister) return;
  _itemInteractionRegister->mainController = _mainController;
  // Emptied first, because this runs in preparation and again on waking, and the visuals must not
  // be listed twice.
  _itemInteractionRegister->RemoveAllItems();
  _itemInteractionRegister->AddItems(ActiveVisuals());
}

void MapItemSkinController::OnStart() {
  if (!_itemInteractionRegister) return;
  // The manager is optional; the signals below are connected without it as well.
  if (_interactionManager) _interactionManager->Register(_itemInteractionRegister);
  _itemInteractionRegister->OnPressed.Subscribe(this, &MapItemSkinController::OnPressed);
  _itemInteractionRegister->OnHoldStart.Subscribe(this, &MapItemSkinController::OnHoldStart);
  _itemInteractionRegister->OnHoldEnd.Subscribe(this, &MapItemSkinController::OnHoldEnd);
  _itemInteractionRegister->OnHoldAborted.Subscribe(this, &MapItemSkinController::OnHoldAborted);
}

// The arrow hangs under the popup canvas and not under this node, so it would outlive the item.
void MapItemSkinController::OnDestroy() { EndHoldArrow(); }

bool MapItemSkinController::IsInSelection() const {
  return _selectionHelper && _selectionHelper->IsInSelection();
}

void MapItemSkinController::OnPressed(engine::Ref<ItemVisualBase> visual) {
  const bool animatable = looks::IsAnimatable(_mainController);
  // While skins are being chosen, a press points the picker and the camera at this item and leaves
  // the zoom alone. Otherwise it is an ordinary press, which a still item ignores.
  if (IsInSelection()) {
    if (animatable) BounceActiveSkin();
    if (_selectionUi) _selectionUi->UpdateSkinSelection(this);
    PlayCameraTween(false);
    return;
  }
  if (!animatable) return;
  if (visual) ItemInteractionVisualHelper::OnPress(visual);
  _soundManager->PlaySound(looks::PressSound);
}

void MapItemSkinController::OnHoldStart(engine::Ref<ItemVisualBase> visual) {
  if (IsInSelection()) return;
  // Drops an arrow left from an earlier hold, so this controller has at most one.
  EndHoldArrow();
  if (_selectionUi) _selectionUi->PrepareSkinSelection({engine::Ref<MapItemSkinController>(this)});
  const engine::Ref<engine::Node> canvas = engine::Scenes::FindNode(PopupManager::DefaultCanvasName);
  // Without a canvas there is no arrow, and so no skin screen, which opens only from the arrow's
  // animation.
  if (!canvas) return;
  _holdArrowController = engine::Instantiate<ItemHoldArrowController>(HoldArrowTemplate, canvas);
  if (!_holdArrowController) return;

  const std::span<const engine::Touch> touches = engine::Input::Touches();
  // With no touch reported, as when a mouse is used, the pointer's position serves.
  const engine::Vec2 touch = touches.empty() ? engine::Input::MousePosition() : touches.front().position;
  const float radius = FallbackTouchSize;
  const engine::Ref<engine::RectTransform> rect = _holdArrowController->node->Get<engine::RectTransform>();
  const float height = rect ? rect->Size().y : 0;
  // The arrow goes above the finger unless its top would leave the screen. With a radius of 30, an
  // arrow 100 high and a screen 1000 high, a touch at 800 needs 930 and puts it at 880; a touch at
  // 900 would need 1030, so it goes below, at 820.
  const float y = touch.y + radius + height > engine::Screen::Size().y ? touch.y - radius - height / 2
                                                                       : touch.y + radius + height / 2;
  _holdArrowController->node->SetPosition({touch.x, y, 0});
  _holdArrowController->StartAnimation().Then(this, [this] { OpenSkinSelection(); });
}

void MapItemSkinController::OpenSkinSelection() {
  if (looks::IsAnimatable(_mainController)) BounceActiveSkin();
  EndHoldArrow();
  LogManager::LogAction(HoldOpenedScreenLog, _mainController ? _mainController->ItemId() : 0);
  if (_selectionUi) _selectionUi->StartSkinSelection(this);
  // A running cutscene keeps the camera; the skin screen opens all the same.
  if (!(_cutsceneManager && _cutsceneManager->IsAnyCutsceneRunning())) PlayCameraTween(true);
}

void MapItemSkinController::OnHoldEnd(engine::Ref<ItemVisualBase>) { AbandonHold(); }

void MapItemSkinController::OnHoldAborted(engine::Ref<ItemVisualBase>) { AbandonHold(); }

void MapItemSkinController::AbandonHold() {
  EndHoldArrow();
  // The finger that opened the skin screen is lifted afterwards, and that release must not discard
  // the selection now in progress.
  if (!IsInSelection() && _selectionUi) _selectionUi->ForgetPreparation();
}

void MapItemSkinController::EndHoldArrow() {
  if (_holdArrowController) _holdArrowController->EndAnimation();
  // With the reference cleared, the next call does nothing, which matters because several paths
  // end the same hold.
  _holdArrowController = nullptr;
}

void MapItemSkinController::BounceActiveSkin() { looks::Bounce(ActiveVisuals()); }

void MapItemSkinController::PlayCameraTween(bool withZoom) {
  // An earlier focus is stopped first, or two tweens would pull the camera to different places.
  if (_cameraSequence.IsActive()) _cameraSequence.Kill();
  if (!_cameraController) return;
  engine::Sequence sequence(this);
  sequence.Join(_cameraController->MoveTo(GetCenterOfColliders(), FocusSeconds));
  if (withZoom) sequence.Join(_cameraController->ZoomTo(FocusZoom, FocusSeconds));
  sequence.OnComplete(this, [this] {
    // The camera is tested again because this runs after the tween, when it may be gone.
    if (_cameraController) _cameraController->SetUserInteraction(true);
  });
  _cameraSequence = sequence;
}

}  // namespace quimbrell
