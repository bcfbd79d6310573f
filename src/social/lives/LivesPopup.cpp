/*
 * Draws the state of the player's lives and turns taps into a video reward, a coin refill or a
 * life request. OnStart hides most of the HUD, draws once and subscribes DisplayLifeGain to the
 * LifeManager, so the view follows each life update. OnClose ends that subscription and gives the
 * HUD back. Both HUD signals carry PopupName as their key.
 */
#include "social/lives/LivesPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "backend/sdk/payment/AdsManager.h"
#include "characters/character/CharactersCover.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/TimeDifferenceUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPopup.h"
#include "social/lives/LifeRequestPopup.h"

namespace quimbrell {

namespace {

constexpr int refillCost = 900;
// 10800 seconds, which is three hours.
constexpr int videoRewardSeconds = 3 * 60 * 60;
constexpr float countdownPeriod = 0.5f;

}  // namespace

ENGINE_COMPONENT(LivesPopup);

void LivesPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("RefillButton", RefillButton);
  a("RewardADBtn", RewardADBtn);
  a("SendLifeButton", SendLifeButton);
  a("AskForLifeButton", AskForLifeButton);
  a("Title", Title);
  a("NextText", NextText);
  a("Life", Life);
  a("Time", Time);
  a("LivesFull", LivesFull);
  a("NextIn", NextIn);
  a("InfiniteImage", InfiniteImage);
}

void LivesPopup::OnStart() {
  OnTap(CloseButton, &LivesPopup::Close);
  OnTap(RefillButton, &LivesPopup::RefillLives);
  OnTap(RewardADBtn, &LivesPopup::WatchVideo);
  OnTap(SendLifeButton, &LivesPopup::SendLife);
  OnTap(AskForLifeButton, &LivesPopup::AskForLives);
  RefillButton->node->SetActive(false);

  // The flags are set after CreateHideAll, as exceptions to it: the top left part stays visible
  // and in front, but takes no taps.
  HudDisplaySignal livesOnly = HudDisplaySignal::CreateHideAll(PopupName);
  livesOnly.ShowTopLeft = livesOnly.NoInteraction = livesOnly.BringHudFront = true;
  signalBus->Fire(livesOnly);
  HideCharactersWhileOpen(*node, "LivesPopup");

  // Drawn once by hand, so that the popup does not wait for a life update to show its state.
  DisplayLifeGain();
  lifeManager->OnLifeUpdate.Subscribe(this, &LivesPopup::DisplayLifeGain);
}

void LivesPopup::DisplayLifeGain() {
  const int lives = lifeManager->GetLife();
  const bool isUnlimited = unlimited->IsActive(UnlimitedType::Life);
  // Unlimited lives win over a full count: with MaxLife lives and the unlimited type active,
  // isFull is false, and the infinite image and its countdown show instead of the full state.
  const bool isFull = !isUnlimited && lives == LifeManager::MaxLife;
  InfiniteImage->SetActive(isUnlimited);
  LivesFull->SetActive(isFull);
  NextIn->SetActive(!isFull);
  Life->node->SetActive(!isUnlimited && !isFull);
  Life->SetText(std::to_string(lives));

  // Full lives have nothing to count down to, so the countdown texts and the timer are left alone;
  // NextIn is already hidden.
  if (isFull) return Title->SetLocalizationTextKey(FullTitleTranslation);
  Title->SetLocalizationTextKey(isUnlimited ? "ui.popup.lives.title.infinite" : RefillitleTranslation);
  NextText->SetLocalizationTextKey(isUnlimited ? "ui.popup.lives.countdown.infinite"
                                               : "ui.popup.lives.countdown.nextlifein");
  Time->SetCountdown(isUnlimited ? unlimited->GetRemainingTime(UnlimitedType::Life)
                                 : lifeManager->GetNextUpdateRemainingTime(),
                     countdownPeriod);
}

// The reward is the journal's to give, whatever has become of the popup.
void LivesPopup::WatchVideo() {
  const engine::Ref<ExchangeManager> journal = exchangeManager.GetRef();
  adsManager->ShowAd("", journal, [journal] {
    journal->SubmitExchange(ExchangeData::Of(UnlimitedType::Life, videoRewardSeconds), 0);
  });
}

void LivesPopup::AskForLives() {
  popupManager->Show<LifeRequestPopup>({.IsSend = false});
  Close();
}

void LivesPopup::SendLife() {
  popupManager->Show<LifeRequestPopup>({.IsSend = true});
  Close();
}

void LivesPopup::RefillLives() {
  // The cost goes in as a negative amount, -900 coins. If the inventory refuses it, the bank
  // opens, this popup stays open behind the request and no life is given.
  if (!inventory->Process(ExchangeData::Of(ScoreType::Coin, -refillCost), LogConstants::LIVE_REFILL)) {
    popupManager->Show<BankPopup>();
    return;
  }
  LogManager::LogAction(LogConstants::LIVE_REFILL);
  lifeManager->GainLife(lifeManager->GetMaxGainAmount(), LogConstants::LIVE_REFILL);
  Close();
  // Only a paid refill gets here; closing by the button or through a life request does not run the
  // callback from this class.
  engine::CallOnce(Data->Callback);
}

void LivesPopup::OnClose() {
  BasePopup::OnClose();
  // Ended here so that a later life update does not redraw a popup that has closed.
  lifeManager->OnLifeUpdate.Unsubscribe(this);

  HudDisplaySignal restore = HudDisplaySignal::CreateShowAll(PopupName);
  restore.NoInteraction = restore.BringHudFront = false;
  signalBus->Fire(restore);
  // The flag comes from Init, which the opener has to call before the popup closes for this to
  // happen.
  if (_openedFromNoStarPopup) popupManager->Show(PopupData(NoStarPopupName));
}

}  // namespace quimbrell
