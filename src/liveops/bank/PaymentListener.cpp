/*
 * Listens on the signal bus for the outcome of a payment and opens the matching popup, handing it
 * the package and the support flag from the signal.
 */
#include "liveops/bank/PaymentListener.h"

#include "backend/sdk/payment/PaymentSignals.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "liveops/bank/PaymentPopups.h"

namespace quimbrell {

using NimbCore::PaymentFailSignal;
using NimbCore::PaymentSuccessSignal;

// An answer may come while there is no scene to show it in.
void PaymentListener::OnStart() {
  signalBus->Subscribe<PaymentSuccessSignal>(this, [this](const PaymentSuccessSignal& paid) {
    if (!popupManager->DefaultContainer()) return;
    popupManager->Show<PaymentSuccessPopup>({.Package = paid.Package, .IsSupport = paid.IsSupport});
  });
  signalBus->Subscribe<PaymentFailSignal>(this, [this](const PaymentFailSignal& failed) {
    // A player who cancelled needs no telling, so that failure stays silent, unless it is a
    // support payment: cancelled with IsSupport set still shows the popup.
    if ((failed.IsUserCanceled && !failed.IsSupport) || !popupManager->DefaultContainer()) return;
    popupManager->Show<PaymentFailPopup>({.Package = failed.Package, .IsSupport = failed.IsSupport});
  });
}

}  // namespace quimbrell
