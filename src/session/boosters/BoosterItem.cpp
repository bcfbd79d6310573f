/*
 * Runs a booster slot that serves both before a level and during one. UpdateView derives every
 * visible part from the inventory, the unlock state and `isSelected`, so the handlers change those
 * and then call it. Boosters chosen before a level only flip the local flag; the two hammers also
 * go through the tutorial, the user action lock and BoosterManager. OpenShop and the count-up
 * after a purchase cover the case where none are held.
 */
#include "session/boosters/BoosterItem.h"

#include "core/popups/PopupManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/ui/Ui.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/sound/Match3SoundComponent.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "session/LevelScene.h"
#include "session/boosters/BoosterButton.h"
#include "session/boosters/BoosterShopPopup.h"
#include "session/boosters/PreLevelBoosters.h"

namespace quimbrell {

using Match3::Match3TutorialManager;
using Match3::StateManager;

ENGINE_COMPONENT(BoosterItem);

void BoosterItem::Fields(engine::Archive& a) {
  a("enabledButton", enabledButton);
  a("disabledButton", disabledButton);
  a("selectedButton", selectedButton);
  a("countObj", countObj);
  a("plusObj", plusObj);
  a("boosterCountText", boosterCountText);
  a("tutorialArrow", tutorialArrow);
  a("amountIncreaseSound", amountIncreaseSound);
}

void BoosterItem::OnAwake() {
  enabledButton->onClick.Subscribe(this, &BoosterItem::OnEnabledButtonClick);
  disabledButton->onClick.Subscribe(this, &BoosterItem::ResetView);
  selectedButton->onClick.Subscribe(this, &BoosterItem::OnSelectedButtonClick);
}

void BoosterItem::SetType(BoosterType type) {
  boosterType = type;
  UpdateView();
}

void BoosterItem::SetTutorialMode(engine::Action<> onComplete) {
  tutorialCompleteCallback = std::move(onComplete);
  UpdateView();
}

void BoosterItem::ResetView() {
  isSelected = false;
  UpdateView();
}

void BoosterItem::UpdateView() {
  amount = inventory->GetValue(boosterType);
  const bool isUnlocked = unlockManager->IsUnlocked(UnlockType::Booster, static_cast<int>(boosterType));
  // Selection shows only on a booster that is held. Unlocked with 0 held and `isSelected` true,
  // the slot still shows the enabled button and the plus.
  const bool isHeld = isUnlocked && amount > 0;
  disabledButton->node->SetActive(!isUnlocked);
  selectedButton->node->SetActive(isHeld && isSelected);
  enabledButton->node->SetActive(isUnlocked && !(isHeld && isSelected));
  countObj->SetActive(isHeld);
  plusObj->SetActive(isUnlocked && !isHeld);
  boosterCountText->SetText(std::to_string(amount));
  // The arrow needs a waiting tutorial callback as well as a booster that can be picked.
  BoosterButton::ShowArrow(tutorialArrow, isHeld && !isSelected && tutorialCompleteCallback);
}

void BoosterItem::RefreshAfterBuy() {
  // Read before ResetView, which overwrites `amount` with the new number. After going from 1 to 4,
  // the count runs from 1; read later, it would find no difference and never start.
  const int old = amount;
  StopAllRoutines();
  ResetView();
  if (amount != old) Run(CountUp(old));
}

engine::Routine BoosterItem::CountUp(int from) {
  co_await BoosterButton::ShowCount(boosterCountText, amountIncreaseSound, from, amount);
  UpdateView();
}

bool BoosterItem::IsHammerInTutorial() const {
  // True for either hammer. A booster for before the level stops at the first test, so the level's
  // tutorial manager is not used for it.
  return !IsPreLevelBooster(boosterType) && Match3TutorialManager::Instance->HasTutorial();
}

void BoosterItem::OnEnabledButtonClick() {
  const auto tutorial = Match3TutorialManager::Instance;
  if (amount == 0) {
    // With none held, a hammer leads to the shop only outside a tutorial and while the user's
    // actions are unlocked. The return also skips the tutorial callback, which stays waiting.
    if (IsHammerInTutorial() ||
        (!IsPreLevelBooster(boosterType) && StateManager::Instance->IsUserActionsLocked()))
      return;
    OpenShop();
  } else if (!IsHammerInTutorial()) {
    ToggleSelection();
  } else if (tutorial->IsBoosterSelectionAllowed()) {
    ToggleSelection();
    // The tutorial hears of the tap on the hammer after the selection has been handled.
    boosterType == BoosterType::Hammer ? tutorial->SendHammerSelectionAction()
                                       : tutorial->SendRainbowHammerSelectionAction();
  }
  // Comes before UpdateView, which looks at this callback to decide whether the arrow shows.
  engine::CallOnce(tutorialCompleteCallback);
  UpdateView();
}

void BoosterItem::OnSelectedButtonClick() {
  // During a tutorial a hammer that has been picked cannot be put back by tapping it.
  if (!IsHammerInTutorial()) ToggleSelection();
  UpdateView();
}

void BoosterItem::OpenShop() {
  isSelected = false;
  popupManager->Show<BoosterShopPopup>()->Init(boosterType);
  // The lock belongs to the level, so a shop opened from any other scene leaves StateManager
  // alone.
  if (LevelScene::IsActive()) StateManager::Instance->LockUserActions();
}

void BoosterItem::ToggleSelection() {
  // In these cases only the slot's own flag changes, and BoosterManager is not told.
  if (IsPreLevelBooster(boosterType) || !Match3TutorialManager::Instance->IsBoosterSelectionAllowed()) {
    isSelected = !isSelected;
    return;
  }
  Match3::BoosterManager& boosters = *Match3::BoosterManager::Instance;
  const bool isHammer = boosterType == BoosterType::Hammer;
  const bool isOtherArmed = isHammer ? boosters.IsRainbowHammerSelected() : boosters.IsHammerSelected();
  // One hammer at a time: while the other is armed, the tap changes nothing. This comes before the
  // flag flips, so that the slot and BoosterManager stay in step.
  if (isOtherArmed || StateManager::Instance->IsUserActionsLocked()) return;

  isSelected = !isSelected;
  isHammer ? boosters.SetHammerSelection(isSelected) : boosters.SetRainbowHammerSelection(isSelected);
}

}  // namespace quimbrell
