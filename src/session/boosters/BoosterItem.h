/*
 * Declares a booster slot whose owner sets a type, may select it in advance, and later reads the
 * choice through IsSelected. The buttons, the counter and the arrow are redrawn together by
 * UpdateView from a few private fields.
 */
#pragma once

#include "economy/ExchangeData.h"
#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"
#include "engine/signals/Event.h"

namespace engine {
class Button;
class Label;
class RectTransform;
}  // namespace engine

namespace Match3 {
class Match3SoundComponent;
}  // namespace Match3

namespace quimbrell {

class InventoryManager;
class PopupManager;
class UnlockManager;

// A slot for any booster, with a button for each state in place of an animator. No shipped screen has one.
class BoosterItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetType(BoosterType type);
  void SetTutorialMode(engine::Action<> onComplete);
  // Sets the flag without redrawing. Call it before SetType or SetTutorialMode, which both redraw;
  // ResetView would clear it again.
  void PreSelect() { isSelected = true; }
  bool IsSelected() const { return isSelected; }
  void ResetView();
  // Drops the selection even if the number held has not changed.
  void RefreshAfterBuy();

 private:
  void OnAwake() override;
  void OnEnabledButtonClick();
  void OnSelectedButtonClick();
  void OpenShop();
  void ToggleSelection();
  bool IsHammerInTutorial() const;
  void UpdateView();
  engine::Routine CountUp(int from);

  engine::Inject<InventoryManager> inventory;
  engine::Inject<UnlockManager> unlockManager;
  engine::Inject<PopupManager> popupManager;

  engine::Ref<engine::Button> enabledButton, disabledButton, selectedButton;
  engine::Ref<engine::Label> boosterCountText;
  engine::Ref<engine::Node> countObj, plusObj;
  engine::Ref<engine::RectTransform> tutorialArrow;
  engine::Ref<Match3::Match3SoundComponent> amountIncreaseSound;

  BoosterType boosterType = BoosterType::None;
  // The number at the last UpdateView, not a live one; the click handler decides by it between
  // selecting and opening the shop.
  int amount = 0;
  bool isSelected = false;
  // While it is set, the arrow may show. A click on the enabled button calls it, unless that click
  // is turned away early.
  engine::Action<> tutorialCompleteCallback;
};

}  // namespace quimbrell
