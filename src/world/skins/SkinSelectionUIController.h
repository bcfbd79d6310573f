#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"
#include "world/skins/SkinData.h"

namespace engine {
class Button;
class Camera;
class RectTransform;
class SignalBus;
struct Sprite;
}  // namespace engine

namespace quimbrell {

class InventoryManager;
class ItemInteractionManager;
class MapItemSkinController;
class PopupManager;
class SocialPlatformAchievementsManager;
class SkinInfoManager;
class SkinSelectionHelper;
class SkinSelectionSkinItemUIController;
class SocialPlatformAchievementsManager;
class SoundManager;
class UITweenHelper;
struct ItemInteractionData;

// The skin picker over the café: a row of skins slides in from below, confirm from the right and cancel from
// the left. A pick previews the skin on the item; confirm keeps it (the first skin of an item is free, others
// are bought); cancel returns the item to the skin it had. Once its hide has begun it answers nothing more.
class SkinSelectionUIController : public engine::Component {
 public:
  static constexpr float SlideDistance = 200;
  static constexpr float SlideSeconds = 0.5f;
  static constexpr char HudKey[] = "SkinSelectionUIController";

  void Fields(engine::Archive& a) override;

  // What a skin's button shows of it: the first sprite of its look on the map; null for a skin without one.
  static std::shared_ptr<engine::Sprite> ThumbnailOf(const engine::Ref<MapItemSkinController>& controller,
                                                     int index);

  void SetData(engine::Ref<MapItemSkinController> skinController);
  void SetData(std::vector<engine::Ref<MapItemSkinController>> skinControllers, const SkinSetData& skinSet);
  void UpdateSkinController(engine::Ref<MapItemSkinController> skinController);
  engine::Promise SetSkin(int index, bool instant);
  // The confirm rule for one item: free first choice, or a purchase; a refusal cancels the screen.
  void ConfirmSkin(engine::Ref<MapItemSkinController> skinController, int selectedIndex);
  void OnConfirmButtonClick();
  void OnCancelButtonClick();
  void RefreshState();
  void StartShowSequence();
  void StartHideSequence();
  void CheckTutorialBegin();
  void CheckTutorialEnd();

  bool IsHiding() const { return _isHiding; }
  // The hide has ended and the mode is left. The screen itself goes only at the end of the frame, so until
  // then a request to open one must make a new screen rather than hand its data to this one.
  bool IsClosed() const { return _isClosed; }
  int SelectedIndex() const { return _selectedIndex; }
  engine::Ref<MapItemSkinController> CurrentSkinController() const { return _skinController; }

  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::RectTransform> selectionBase;
  std::vector<engine::Ref<SkinSelectionSkinItemUIController>> SkinButtons;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnSkinPicked(SkinSelectionSkinItemUIController& button);
  void OnItemInteraction(const ItemInteractionData& data);
  void ResetAllButtons();
  // The cancel itself, which the confirm rule also runs when a payment is refused.
  void Cancel();
  std::vector<engine::Ref<MapItemSkinController>> AllControllers() const;

  engine::Inject<SkinSelectionHelper> _skinSelectionHelper;
  engine::Inject<InventoryManager> _inventoryManager;
  engine::Inject<UITweenHelper> _uiTweenHelper;
  engine::Inject<SocialPlatformAchievementsManager> achievements;
  engine::Inject<SoundManager> _soundManager;
  engine::Inject<SkinInfoManager> _skinInfoManager;
  engine::Inject<engine::SignalBus> _signalBus;
  engine::InjectOptional<ItemInteractionManager> _itemInteractionManager;
  engine::Inject<PopupManager> _popupManager;

  bool _isInMultipleSkinSetMode = false;
  engine::Ref<MapItemSkinController> _skinController;
  SkinSetData _skinSetData;
  std::vector<engine::Ref<MapItemSkinController>> _skinControllerList;
  int _skinControllerSelectedIndex = -1;  // what cancel returns to
  int _selectedIndex = -1;
  bool _isTutorialShown = false;
  bool _isInitialized = false;
  bool _isHiding = false;
  bool _isClosed = false;
  engine::Vec2 _selectionBasePos{0};
  engine::Vec2 _cancelButtonPos{0};
  engine::Vec2 _confirmButtonPos{0};
};

}  // namespace quimbrell
