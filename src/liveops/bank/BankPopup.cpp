/*
 * Runs the bank from its opening until the HUD is back after its close. Opening lists the offers,
 * swaps the HUD for its coin counter and shows the close button late; closing ends that sequence,
 * hides the HUD again and restores it after a pause. The HUD signals all carry the popup's name as
 * their key, so they speak for the same requester.
 */
#include "liveops/bank/BankPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "characters/character/CharactersCover.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPackage.h"

namespace quimbrell {

namespace {

constexpr float hudExitSeconds = 0.25f;
constexpr float closeButtonDelay = 0.55f;

}  // namespace

ENGINE_COMPONENT(BankPopup);

void BankPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("SpecialPackageLayout", SpecialPackageLayout);
  a("SpecialPackageTemplate", SpecialPackageTemplate);
  a("AdTipRewardPopup", AdTipRewardPopup);
}

void BankPopup::OnStart() {
  ListPackages();
  signalBus->Subscribe<NimbCore::PaymentSuccessSignal>(this, &BankPopup::OnPaymentSuccess);
  OnTap(CloseButton, &BankPopup::Close);
  SwapHud();
  HideCharactersWhileOpen(*node, "BankPopup");
  LogOpening();
}

void BankPopup::ListPackages() {
  for (const Core::Model::Package& package : paymentManager->GetPackages("offer")) {
    engine::Instantiate<BankSpecialPackage>(SpecialPackageTemplate, SpecialPackageLayout)->Init(package);
  }
}

// The whole HUD leaves, and its coin counter comes back alone, in front of the bank.
void BankPopup::SwapHud() {
  CloseButton->node->SetActive(false);
  HudDisplaySignal away = HudDisplaySignal::CreateHideAll(PopupName);
  away.NoInteraction = away.BringHudFront = true;
  signalBus->Fire(away);

  // The coin counter comes at 0.25 s, once the HUD has had time to leave, and the close button at
  // 0.25 + 0.55 = 0.80 s.
  _hudOpenSequence =
      engine::Sequence(this)
          .AppendInterval(hudExitSeconds)
          .AppendCallback([this] {
            signalBus->Fire(HudDisplaySignal{.Key = PopupName, .CoinOnly = true, .ShowTopLeft = true});
          })
          .AppendInterval(closeButtonDelay)
          .AppendCallback([this] {
            CloseButton->node->SetActive(true);
            CloseButton->node->Get<engine::Animator>()->Play("ButtonRegular_Released");
          });
}

void BankPopup::LogOpening() {
  // Any stored value but 1 counts as a first opening. The mark is written after the test, or the
  // first opening would be logged as a later one.
  const bool isFirstTime = engine::Preferences::GetInt(Pref_BankPopupIsOpened) != 1;
  LogManager::LogAction(isFirstTime ? LogConstants::BANKPOPUP_OPEN_FIRSTTIME : LogConstants::BANKPOPUP_OPEN);
  engine::Preferences::SetInt(Pref_BankPopupIsOpened, 1);
  engine::Preferences::Save();
}

void BankPopup::OnPaymentSuccess(const NimbCore::PaymentSuccessSignal& signal) {
  // Other purchases leave the bank open.
  if (signal.Package.category == "starter_pack") Close();
}

void BankPopup::OnEscapePressed() {
  // The back key waits for the close button, so it does nothing while the HUD is still being
  // swapped.
  if (CloseButton->node->IsActiveSelf()) Close();
}

void BankPopup::OnClose() {
  BasePopup::OnClose();
  // Ended before the hide below, so that a step still waiting cannot bring the coin counter back
  // after it.
  _hudOpenSequence.Complete();
  signalBus->Fire(HudDisplaySignal::CreateHideAll(PopupName));

  // The popup is gone by then.
  const engine::Ref<engine::SignalBus> bus = signalBus.GetRef();
  // Tied to the bus and capturing only the bus, so the call does not depend on the popup.
  engine::tween::DelayedCall(bus, hudExitSeconds, [bus] {
    HudDisplaySignal restore = HudDisplaySignal::CreateShowAll(PopupName);
    // Clears the flags that SwapHud set in its two signals.
    restore.CoinOnly = restore.BringHudFront = restore.NoInteraction = false;
    bus->Fire(restore);
  });
}

void BankPopup::OnPopupDestroyed() {
  BasePopup::OnPopupDestroyed();
  // The opener hears back when the popup is destroyed, not when it begins to close.
  engine::CallOnce(Data->Callback);
}

}  // namespace quimbrell
