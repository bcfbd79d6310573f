/*
 * Runs the skin picker for one item or for a set of items that change together. SetData names the
 * targets, and OnStart fills the buttons and slides the screen in. Picking a button only previews
 * the skin on the map; confirming is what unlocks, charges and saves it, while cancelling puts a
 * single item back. The ways out meet in StartHideSequence, which blocks further input, slides the
 * parts out, destroys the node and leaves selection mode.
 */
#include "world/skins/SkinSelectionUIController.h"

#include "app/hud/HudDisplaySignal.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "core/tweens/UITweenHelper.h"
#include "data/logs/LogManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/bank/BankPopup.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"
#include "world/items/SpriteItemVisual.h"
#include "world/skins/SkinInfoManager.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionSkinItemUIController.h"
#include "world/skins/SkinSelectionTutorialArrowController.h"

namespace quimbrell {
namespace {

constexpr int FirstSkinLog = 200300;
constexpr int SkinSetLog = 200301;
constexpr int SkinBoughtLog = 200303;
constexpr int CancelLog = 200304;
constexpr char PickSound[] = "8";
constexpr float PurchaseTextSeconds = 0.9f;
constexpr int PurchaseTextRise = 125;

// A missing button gives a null rect, which the slides skip.
engine::Ref<engine::RectTransform> RectOf(const engine::Ref<engine::Button>& button) {
  return button ? button->node->Get<engine::RectTransform>() : nullptr;
}

// What the skin looks like on the map, until its thumbnail arrives (or if it has none).
void ShowSkinOf(const engine::Ref<MapItemSkinController>& controller, int index,
                const engine::Ref<engine::Image>& thumbnail) {
  if (!thumbnail) return;
  if (auto sprite = SkinSelectionUIController::ThumbnailOf(controller, index))
    thumbnail->SetSprite(std::move(sprite));
}

int ItemIdOf(const engine::Ref<MapItemSkinController>& controller) {
  // An item id of 0 stands for a controller that is missing or has no item data.
  const ItemData* item = controller ? controller->ItemData() : nullptr;
  return item ? item->id : 0;
}

}  // namespace

ENGINE_COMPONENT(SkinSelectionUIController);

void SkinSelectionUIController::Fields(engine::Archive& a) {
  a("cancelButton", cancelButton);
  a("confirmButton", confirmButton);
  a("selectionBase", selectionBase);
  a("SkinButtons", SkinButtons);
}

// Takes the first usable sprite among the visuals of that skin. Only the first renderer of a
// visual is looked at; visuals of another kind, or without a sprite there, are passed over.
std::shared_ptr<engine::Sprite> SkinSelectionUIController::ThumbnailOf(
    const engine::Ref<MapItemSkinController>& controller, int index) {
  if (!controller) return nullptr;
  for (const auto& visual : controller->SkinVisuals(index)) {
    const auto sprites = visual.As<SpriteItemVisual>();
    if (!sprites || sprites->SpriteRenderers().empty() || !sprites->SpriteRenderers().front()) continue;
    if (const auto& sprite = sprites->SpriteRenderers().front()->sprite) return sprite;
  }
  return nullptr;
}

void SkinSelectionUIController::SetData(engine::Ref<MapItemSkinController> skinController) {
  _isInMultipleSkinSetMode = false;
  _skinController = skinController;
  // The two indexes start equal and part at the first pick. With skin 2 active, picking 0 makes
  // _selectedIndex 0 while _skinControllerSelectedIndex stays 2, the skin to go back to. A -1 is
  // settled in RefreshState.
  _skinControllerSelectedIndex = _selectedIndex = _skinController ? _skinController->ActiveSkinIndex() : -1;
  // Before OnStart the data is only stored, as OnStart refreshes by itself; later calls have to
  // refresh here.
  if (_isInitialized) RefreshState();
}

void SkinSelectionUIController::SetData(std::vector<engine::Ref<MapItemSkinController>> skinControllers,
                                        const SkinSetData& skinSet) {
  _isInMultipleSkinSetMode = true;
  _skinControllerList = std::move(skinControllers);
  _skinSetData = skinSet;
  _selectedIndex = 0;
  // RefreshState highlights no button in set mode, so the first choice is marked here.
  if (!SkinButtons.empty() && SkinButtons.front()) SkinButtons.front()->SetSelectionMode(true);
  if (_isInitialized) RefreshState();
}

void SkinSelectionUIController::OnStart() {
  if (_itemInteractionManager)
    _itemInteractionManager->interactionSignal.Subscribe(this, &SkinSelectionUIController::OnItemInteraction);
  // The resting positions must be read before StartShowSequence moves the parts away; both slides
  // are reckoned from them.
  if (selectionBase) _selectionBasePos = selectionBase->AnchoredPosition();
  if (const auto rect = RectOf(cancelButton)) _cancelButtonPos = rect->AnchoredPosition();
  if (const auto rect = RectOf(confirmButton)) _confirmButtonPos = rect->AnchoredPosition();
  if (cancelButton) cancelButton->onClick.Subscribe(this, &SkinSelectionUIController::OnCancelButtonClick);
  if (confirmButton) confirmButton->onClick.Subscribe(this, &SkinSelectionUIController::OnConfirmButtonClick);
  for (size_t i = 0; i < SkinButtons.size(); ++i) {
    if (!SkinButtons[i]) continue;
    // OnSkinPicked compares this index with the selected one, so it is given before the button can
    // report a click.
    SkinButtons[i]->SetIndex(static_cast<int>(i));
    SkinButtons[i]->OnSelect.Subscribe(this, &SkinSelectionUIController::OnSkinPicked);
  }
  RefreshState();
  _isInitialized = true;
  // The closing sequence uses the same key to show the whole HUD again.
  _signalBus->Fire(HudDisplaySignal::CreateHideAll(HudKey));
  _signalBus->Fire(HudDisplaySignal{.Key = HudKey, .ShowTopLeft = true});
  // Comes after RefreshState, because the tutorial arrows go only to buttons that are active by
  // then.
  StartShowSequence();
}

void SkinSelectionUIController::OnUpdate() {
  // Escape stands in for the cancel button and so works only while that is visible: not in set
  // mode, nor for an item's first skin.
  if (_isHiding || !cancelButton || !cancelButton->node->IsActive()) return;
  if (!engine::Input::WasPressed(engine::Key::Escape)) return;
  // Consumed before the click is fired, so that the same press is not taken for something else as
  // well.
  engine::Input::Consume(engine::Key::Escape);
  cancelButton->onClick.Fire();
}

void SkinSelectionUIController::OnDestroy() {
  // Also covers a screen destroyed without its hide sequence.
  if (_itemInteractionManager) _itemInteractionManager->interactionSignal.Unsubscribe(this);
}

void SkinSelectionUIController::RefreshState() {
  if (_isInMultipleSkinSetMode) {
    // A set has to be confirmed; there is no way to cancel it from the screen.
    if (cancelButton) cancelButton->node->SetActive(false);
    const SkinGroup* group = _skinControllerList.empty() || !_skinControllerList.front()
                                 ? nullptr
                                 : _skinInfoManager->GetSkinGroup(ItemIdOf(_skinControllerList.front()));
    const int count = group ? static_cast<int>(group->skinList.size()) : 0;
    for (int i = 0; i < static_cast<int>(SkinButtons.size()); ++i) {
      const auto& button = SkinButtons[i];
      if (!button) continue;
      // Buttons beyond the number of skins are hidden: with five buttons and three skins, the last
      // two.
      button->node->SetActive(i < count);
      if (i >= count) continue;
      button->Set(true, group->skinList[i].name);
      // The map's sprite goes in first so that the loaded thumbnail can replace it, and not the
      // other way round.
      ShowSkinOf(_skinControllerList.front(), i, button->thumbnail);
      _skinInfoManager->GetSkinSetSprite(button->thumbnail, _skinSetData, i);
    }
    return;
  }

  const ItemData* item = _skinController ? _skinController->ItemData() : nullptr;
  if (!item) return;
  // True while the player owns no skin of this item. It selects the tutorial info box and takes
  // the cancel button away.
  const bool first = !_skinInfoManager->IsItemHasUnlockedSkin(item->id);
  const SkinGroup* group = _skinInfoManager->GetSkinGroup(item->id);
  const int count = group ? static_cast<int>(group->skinList.size()) : 0;
  for (int i = 0; i < static_cast<int>(SkinButtons.size()); ++i) {
    const auto& button = SkinButtons[i];
    if (!button) continue;
    button->ResetSelection();
    button->node->SetActive(i < count);
    if (i >= count) continue;
    // The group cannot be null here, since without one the count is 0 and the loop has moved on.
    button->Set(*group, i, first);
    ShowSkinOf(_skinController, i, button->thumbnail);
    _skinInfoManager->GetSkinSprite(button->thumbnail, *item, i);
  }
  // An item with no active skin has -1 in both indexes. Both become 0, so the first button is
  // highlighted and skin 0 is the one to return to.
  if (_skinControllerSelectedIndex < 0) _skinControllerSelectedIndex = 0;
  if (_selectedIndex < 0) _selectedIndex = _skinControllerSelectedIndex;
  if (_selectedIndex < static_cast<int>(SkinButtons.size()) && SkinButtons[_selectedIndex])
    SkinButtons[_selectedIndex]->SetSelectionMode(true);
  if (cancelButton) cancelButton->node->SetActive(!first);
}

void SkinSelectionUIController::StartShowSequence() {
  CheckTutorialBegin();
  const auto slideIn = [](const engine::Ref<engine::RectTransform>& rect, engine::Vec2 home,
                          engine::Vec2 from, float delay) {
    if (!rect) return;
    // A slide still running would fight over the position, so it is ended before the part jumps to
    // its start.
    engine::tween::Kill(rect->node);
    rect->SetAnchoredPosition(from);
    engine::tween::AnchoredMove(rect, home, SlideSeconds).SetEase(engine::Ease::OutQuint).SetDelay(delay);
  };
  slideIn(selectionBase, _selectionBasePos, _selectionBasePos - engine::Vec2(0, SlideDistance), 0);
  // The buttons wait for SlideSeconds, the time the base needs to arrive, then come in from
  // opposite sides.
  slideIn(RectOf(confirmButton), _confirmButtonPos, _confirmButtonPos + engine::Vec2(SlideDistance, 0),
          SlideSeconds);
  slideIn(RectOf(cancelButton), _cancelButtonPos, _cancelButtonPos - engine::Vec2(SlideDistance, 0),
          SlideSeconds);
}

// May be called twice in one confirmation: a failed purchase cancels first, and
// OnConfirmButtonClick then calls it again. The flag makes the second call do nothing.
void SkinSelectionUIController::StartHideSequence() {
  // From here on the screen answers nothing: a late click would change a skin that the player no longer sees.
  if (_isHiding) return;
  _isHiding = true;
  CheckTutorialEnd();
  // The screen lives on until the slide ends, but taps on the map should no longer reach it.
  if (_itemInteractionManager) _itemInteractionManager->interactionSignal.Unsubscribe(this);
  ResetAllButtons();

  const auto slideOut = [](const engine::Ref<engine::RectTransform>& rect, engine::Vec2 to) {
    // An empty tween is not active, which sends the end of the screen to the delayed call below.
    if (!rect) return engine::Tween();
    engine::tween::Kill(rect->node);
    return engine::tween::AnchoredMove(rect, to, SlideSeconds).SetEase(engine::Ease::OutQuint);
  };
  slideOut(selectionBase, _selectionBasePos - engine::Vec2(0, SlideDistance));
  slideOut(RectOf(confirmButton), _confirmButtonPos + engine::Vec2(SlideDistance, 0));
  // The cancel button's slide ends the screen; a hidden one still slides.
  const engine::Tween last =
      slideOut(RectOf(cancelButton), _cancelButtonPos - engine::Vec2(SlideDistance, 0));
  const auto finish = [this] {
    _isClosed = true;
    node->Destroy();
    _signalBus->Fire(HudDisplaySignal::CreateShowAll(HudKey));
    // Leaving selection mode lifts the popup queue lock, so it waits until the screen is on its
    // way out.
    _skinSelectionHelper->ExitSelection();
  };
  if (last.IsActive()) {
    last.OnComplete(this, finish);
  } else {
    // With no cancel button to slide, a timer of the same length closes the screen, which would
    // otherwise stay open.
    engine::tween::DelayedCall(this, SlideSeconds, finish);
  }
}

// Clears the other buttons and previews the picked skin. With 0 selected, picking 2 unmarks the
// rest, sets _selectedIndex to 2 and puts skin 2 on the map. Picking the selected button again
// only plays the sound.
void SkinSelectionUIController::OnSkinPicked(SkinSelectionSkinItemUIController& picked) {
  if (_isHiding) return;
  CheckTutorialEnd();
  _soundManager->PlaySound(PickSound);
  for (const auto& button : SkinButtons) {
    if (!button) continue;
    if (button.Get() != &picked) {
      button->SetSelectionMode(false);
    } else if (button->Index() != _selectedIndex) {
      _selectedIndex = button->Index();
      button->SetSelectionMode(true);
      // A preview only: ownership, selection and money stay as they are until the confirmation.
      SetSkin(_selectedIndex, false);
    }
  }
}

// In set mode every item takes the same index. The promise stands for the previews together.
engine::Promise SkinSelectionUIController::SetSkin(int index, bool instant) {
  std::vector<engine::Promise> previews;
  for (const auto& controller : AllControllers()) {
    if (controller) previews.push_back(controller->SetSkin(index, instant));
  }
  return engine::Promise::All(previews);
}

std::vector<engine::Ref<MapItemSkinController>> SkinSelectionUIController::AllControllers() const {
  if (_isInMultipleSkinSetMode) return _skinControllerList;
  // The one entry may be null, which is why SetSkin tests each controller.
  return {_skinController};
}

void SkinSelectionUIController::ResetAllButtons() {
  for (const auto& button : SkinButtons) {
    if (button) button->ResetSelection();
  }
}

void SkinSelectionUIController::OnConfirmButtonClick() {
  if (_isHiding) return;
  ResetAllButtons();
  if (_isInMultipleSkinSetMode) {
    LogManager::LogAction(SkinSetLog, _skinSetData.id, {{"skinIndex", _selectedIndex}});
    // Each item is settled by itself: it may be owned, free or charged. If the second of three
    // cannot be paid for, the first keeps its new skin and the third is still tried.
    for (const auto& controller : _skinControllerList) {
      if (controller) ConfirmSkin(controller, _selectedIndex);
    }
  } else if (_skinController) {
    ConfirmSkin(_skinController, _selectedIndex);
  }
  StartHideSequence();
}

void SkinSelectionUIController::OnCancelButtonClick() {
  if (_isHiding) return;
  Cancel();
}

// Puts a single item back to the skin it had when it was handed to the screen. In set mode the map
// is left alone here, and ConfirmSkin returns the items it could not buy.
void SkinSelectionUIController::Cancel() {
  ResetAllButtons();
  if (!_isInMultipleSkinSetMode && _skinController) {
    LogManager::LogAction(CancelLog, ItemIdOf(_skinController));
    _skinController->SetSkin(_skinControllerSelectedIndex, false);
  }
  StartHideSequence();
}

// Settles one item in one of three ways: an owned skin is just selected, the item's first skin is
// unlocked without a charge, and any other must be paid for before it is unlocked.
void SkinSelectionUIController::ConfirmSkin(engine::Ref<MapItemSkinController> skinController,
                                            int selectedIndex) {
  const int itemId = ItemIdOf(skinController);
  const engine::Json extra = {{"skinIndex", selectedIndex}};
  if (_skinInfoManager->IsSkinUnlocked(itemId, selectedIndex)) {
    _skinInfoManager->SetSkinSelected(itemId, selectedIndex);
    return;
  }
  if (!_skinInfoManager->IsItemHasUnlockedSkin(itemId)) {
    // The first skin of an item is free.
    LogManager::LogAction(FirstSkinLog, itemId, extra);
    // Unlocking comes first, as selecting a locked skin is ignored.
    _skinInfoManager->UnlockSkin(itemId, selectedIndex);
    _skinInfoManager->SetSkinSelected(itemId, selectedIndex);
    return;
  }

  const SkinInfo* skin = _skinInfoManager->GetSkinInfo(itemId, selectedIndex);
  // A skin missing from the catalogue counts as a failed purchase, and the inventory is then not
  // asked to charge anything.
  if (!skin || !_inventoryManager->Process(skin->price, SkinBoughtLog, itemId, extra)) {
    // The item goes back to what the player owns: in set mode the cancel would not return it.
    if (_isInMultipleSkinSetMode) {
      // The selection is -1 if none was made; then there is no skin to return to.
      const int selected = _skinInfoManager->GetSelectedSkin(itemId);
      if (selected >= 0) skinController->SetSkin(selected, false);
    }
    // In a set an earlier item may already have started the closing, and one cancel is enough.
    if (!_isHiding) Cancel();
    _popupManager->Show<BankPopup>();
    return;
  }
  _skinInfoManager->UnlockSkin(itemId, selectedIndex);
  // Only the floating text needs the camera; the purchase goes through without one.
  if (const engine::Ref<engine::Camera> camera = engine::Camera::Main()) {
    const engine::Vec2 screen = camera->WorldToScreen(skinController->node->Position());
    _uiTweenHelper->CreateUITextTween(UITweenHelper::Type::SkinPurchase, engine::Vec3(screen, 0),
                                      fmt::format("-{}", std::abs(skin->price.Value)), PurchaseTextRise,
                                      PurchaseTextSeconds);
  }
  LogManager::LogAction(SkinBoughtLog, itemId, extra);
  achievements->ReportProgress(SocialPlatformAchievementConstants::CHANGE_SKIN, 100);
  _skinInfoManager->SetSkinSelected(itemId, selectedIndex);
}

// A tap on something without skins closes the picker and drops the preview. Set mode ignores such
// taps, as its choice must be confirmed.
void SkinSelectionUIController::OnItemInteraction(const ItemInteractionData& data) {
  if (_isHiding || _isInMultipleSkinSetMode || !data.itemRegister) return;
  const engine::Ref<MapItemVisualController> tapped = data.itemRegister->mainController;
  if (tapped && tapped->IsSkinnedItem()) return;  // that press reaches UpdateSkinController instead
  // Instant, unlike the cancel button's return.
  if (_skinController) _skinController->SetSkin(_skinControllerSelectedIndex, true);
  StartHideSequence();
}

// Moves the open picker to another item. The same item is ignored, so tapping it again does not
// lose the current pick.
void SkinSelectionUIController::UpdateSkinController(engine::Ref<MapItemSkinController> skinController) {
  if (_isHiding || _isInMultipleSkinSetMode || !skinController || skinController == _skinController) return;
  // The item being left must get its old skin back before SetData overwrites both the controller
  // and the index.
  if (_skinController) _skinController->SetSkin(_skinControllerSelectedIndex, true);
  SetData(skinController);
}

void SkinSelectionUIController::CheckTutorialBegin() {
  // The arrows are for players who own no skin of any item, whereas the tutorial info box depends
  // on this item alone.
  if (_skinInfoManager->IsFirstSkinUnlocked()) return;
  for (const auto& button : SkinButtons) {
    if (button && button->node->IsActive() && button->tutorialArrow) button->tutorialArrow->ShowArrow(0);
  }
  _isTutorialShown = true;
}

void SkinSelectionUIController::CheckTutorialEnd() {
  // Picking and hiding both call this; the flag lets only the first call after a showing fade the
  // arrows.
  if (!_isTutorialShown) return;
  for (const auto& button : SkinButtons) {
    if (button && button->node->IsActive() && button->tutorialArrow) button->tutorialArrow->HideArrow();
  }
  _isTutorialShown = false;
}

}  // namespace quimbrell
