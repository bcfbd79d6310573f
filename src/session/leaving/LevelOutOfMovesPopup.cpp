/*
 * Runs the choice a player has when the moves run out: buy the current offer, watch an ad for it,
 * or give the level up. OnStart wires the buttons, lists the goals and picks the offer that the
 * handlers later act on through offerInfo. The handlers test isDecided first, so the choice that
 * goes through shuts out the others while the popup is still closing. Giving up records the loss
 * and then leads to a retry or back to the main scene.
 */
#include "session/leaving/LevelOutOfMovesPopup.h"

#include "liveops/events/WeeklyEventManager.h"

#include "app/loading/LoadingManager.h"
#include "backend/sdk/payment/AdsManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "economy/lives/LifeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPopup.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/boosters/OutOfMovesOfferManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "session/LevelScene.h"
#include "session/boosters/BoosterRecommendationPopup.h"
#include "session/boosters/BoosterShopHud.h"
#include "session/entry/LevelEnterPopup.h"
#include "session/leaving/GoalProgressItem.h"
#include "session/leaving/OutOfMovesOfferLayout.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/progress/MetricsManager.h"
#include "session/tips/TipManager.h"

namespace quimbrell {

ENGINE_COMPONENT(LevelOutOfMovesPopup);

void LevelOutOfMovesPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("PlayOnButton", PlayOnButton);
  a("AdButton", AdButton);
  a("RemainPanel", RemainPanel);
  a("remainItemTemplate", remainItemTemplate);
  a("offerArea", offerArea);
  a("priceText", priceText);
  a("offerLayoutsController", offerLayoutsController);
  a("boosterShopHudTemplate", boosterShopHudTemplate);
  a("deliveryWarning", deliveryWarning);
  a("deliveryWarningText", deliveryWarningText);
}

void LevelOutOfMovesPopup::OnStart() {
  OnTap(CloseButton, &LevelOutOfMovesPopup::CloseButtonClicked);
  OnTap(PlayOnButton, &LevelOutOfMovesPopup::PlayButtonClicked);
  OnTap(AdButton, &LevelOutOfMovesPopup::AdButtonClicked);
  boosterShopHud = BoosterShopHud::ShowOver(*this, boosterShopHudTemplate);

  for (const auto& goal : Match3::TargetManager::Instance->currentTargets) {
    engine::Instantiate<LevelRemainItem>(remainItemTemplate, RemainPanel)->Init(*goal);
  }
  ShowOffer();
  ShowDeliveryWarning();
}

// Each offer taken leads to the next, and the last one repeats. Without any, only giving up is left.
void LevelOutOfMovesPopup::ShowOffer() {
  const int lastTaken = MetricsManager::Instance->GetOfferIndex();
  // With offer 2 taken last this asks for 3, and goes back to 2 if there is no 3. If both lookups
  // give null, the offer area is hidden and offerInfo stays null.
  offerInfo = offerManager->GetOfferInfo(lastTaken + 1);
  if (!offerInfo) offerInfo = offerManager->GetOfferInfo(lastTaken);
  if (!offerInfo) return offerArea->SetActive(false);

  offerLayoutsController->SetOffer(*offerInfo);
  priceText->SetText(std::to_string(offerInfo->coinPrice));
}

// Only a win at the first try brings the week's larger number of parcels, which giving up forfeits.
void LevelOutOfMovesPopup::ShowDeliveryWarning() {
  const WeeklyEventInfo* delivery = weeklyEvents->GetEventInfo(WeeklyEventType::DeliveryEvent);
  // The null test comes first, and isShown carries it on to the line that reads firstTryReward, so
  // an absent event is not dereferenced.
  const bool isShown = delivery && weeklyEvents->IsEventActive(WeeklyEventType::DeliveryEvent) &&
                       Match3::TargetManager::Instance->isTargetExist && resultTracker->GetTryCount() == 1;
  deliveryWarning->SetActive(isShown);
  if (isShown) deliveryWarningText->SetReplacementList({"Amount", delivery->firstTryReward});
}

void LevelOutOfMovesPopup::PlayButtonClicked() {
  if (isDecided) return;
  // A purchase that fails leaves isDecided false, so the offer can still be taken after the bank
  // has been opened.
  if (offerManager->PurchaseOffer(*offerInfo)) return ClosePopup();
  popupManager->Show<BankPopup>();
}

void LevelOutOfMovesPopup::AdButtonClicked() {
  if (isDecided) return;
  adsManager->ShowAd("", this, [this] {
    // The player may have paid or given up between the tap and this callback, so the flag is
    // tested again; otherwise the offer could be granted after the level was decided.
    if (isDecided) return;
    offerManager->OnAdOffer(*offerInfo);
    ClosePopup();
  });
}

void LevelOutOfMovesPopup::CloseButtonClicked() {
  if (isDecided) return;
  MetricsManager::Instance->SendLevelFailLogs();
  // An editor level ends here, before the streak, the result and the retry. It closes directly and
  // not through ClosePopup, so isDecided is set by hand.
  if (levelManager->IsEditorMode()) {
    isDecided = true;
    Close();
    return LevelScene::ReturnToEditor(*levelManager);
  }

  ClosePopup();
  weeklyEvents->LoseStreak();
  levelManager->HideBoard();
  LevelScene::HideLeftPanel();
  const Match3::LimitManager& limits = *Match3::LimitManager::Instance;
  resultTracker->RezCommented = false;
  resultTracker->OnMatch3End(Match3ResultType::Lose, limits.GetRemainingMoves(), limits.GetInitialMoves());
  OfferRetry();
}

// A tip level is played once a day: one given up is not tried again, and keeps its number.
void LevelOutOfMovesPopup::OfferRetry() {
  if (!lifeManager->HasLife() || tipManager->IsCurrentLevelTip) return loadingManager->LoadMainScene();

  const BoosterType recommended = Match3::BoosterManager::Instance->CheckRecommendation();
  if (recommended != BoosterType::None)
    return popupManager->Show<BoosterRecommendationPopup>()->Init(recommended);
  popupManager->Show<LevelEnterPopup>()->Init(true);
}

// The booster shop is hidden first, and the popup closes from the callback. The flag is set before
// that wait, so a second tap on the cross cannot record the loss twice.
void LevelOutOfMovesPopup::ClosePopup() {
  isDecided = true;
  boosterShopHud->Hide(engine::Guard(this, [this] { Close(); }));
}

}  // namespace quimbrell
