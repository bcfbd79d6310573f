#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"

namespace quimbrell {

class CutsceneManager;
class InteractionItemRegister;
class IsometricCameraController;
class ItemInteractionManager;
class SkinSelectionHelper;
class SkinSelectionUIHelper;
class SoundManager;
class ItemHoldArrowController;
class ItemVisualBase;
class MapItemSkinComponent;
class MapItemVisualController;
class MapLocatorGroupComponent;
struct ItemData;

// The skins of an item; once one is active, one always is. Holding the item opens the skin screen.
class MapItemSkinController : public engine::Component {
 public:
  static constexpr char HoldArrowTemplate[] = "Prefabs/MapUI/ItemHoldArrow";
  static constexpr float FallbackTouchSize = 30;  // screen pixels, for a touch without a radius

  void Fields(engine::Archive& a) override;

  // An index outside the skin list changes nothing.
  engine::Promise SetSkin(int index, bool instant);
  // Switches the touch target to the skin without changing what is seen.
  void SetSkinData(int index);
  // The active skin's visuals appear one after another, or disappear; instant for a still item.
  engine::Promise AppearDisappear(bool appear);
  std::vector<engine::Ref<MapLocatorGroupComponent>> GetLocators() const;
  // A running pairwise average of the active skin's collider bounds, not their true extent.
  std::array<engine::Vec3, 2> GetBoundsOfColliders() const;
  // Where the active skin's colliders stand, on average, computed once for the controller's life; the
  // controller's position without an active skin.
  engine::Vec3 GetCenterOfColliders();
  int ActiveSkinIndex() const { return _activeSkinIndex; }
  int SkinCount() const { return static_cast<int>(_skinList.size()); }
  const ItemData* ItemData() const;
  engine::Ref<MapItemVisualController> MainController() const { return _mainController; }
  const std::vector<engine::Ref<ItemVisualBase>>& ActiveVisuals() const {
    return SkinVisuals(_activeSkinIndex);
  }
  // Empty for an index outside the list.
  const std::vector<engine::Ref<ItemVisualBase>>& SkinVisuals(int index) const;

  // Moves the café camera to the item, zooming in when asked, and gives it back to the player after.
  void PlayCameraTween(bool withZoom);

  // Template preparation.
  void PreProcess(engine::Ref<MapItemVisualController> main);

 private:
  void OnAwake() override;
  void OnStart() override;
  // Fills the touch target with the shown look's visuals; the target keeps no list of its own in templates.
  void FillTouchTarget();
  void OnDestroy() override;
  void OnPressed(engine::Ref<ItemVisualBase> visual);
  void OnHoldStart(engine::Ref<ItemVisualBase> visual);
  void OnHoldEnd(engine::Ref<ItemVisualBase> visual);
  void OnHoldAborted(engine::Ref<ItemVisualBase> visual);
  // The finger let go, or moved, before the arrow filled: no picker opens.
  void AbandonHold();
  void EndHoldArrow();
  void OpenSkinSelection();
  void BounceActiveSkin();
  bool IsInSelection() const;
  // True, and said on the console, for an index outside the skin list.
  bool IsUnknownSkin(int index) const;

  engine::Ref<MapItemVisualController> _mainController;
  std::vector<engine::Ref<MapItemSkinComponent>> _skinList;
  int _activeSkinIndex = -1;
  engine::Ref<InteractionItemRegister> _itemInteractionRegister;
  engine::Ref<ItemHoldArrowController> _holdArrowController;
  engine::Tween _cameraSequence;  // the running camera focus
  std::optional<engine::Vec3> _centerOfColliders;
  engine::InjectOptional<ItemInteractionManager> _interactionManager;
  engine::InjectOptional<SkinSelectionHelper> _selectionHelper;
  engine::InjectOptional<SkinSelectionUIHelper> _selectionUi;
  engine::InjectOptional<IsometricCameraController> _cameraController;
  engine::InjectOptional<CutsceneManager> _cutsceneManager;
  engine::Inject<SoundManager> _soundManager;
};

}  // namespace quimbrell
