#include "liveops/bank/PaymentListener.h"

#include "backend/sdk/payment/PaymentSignals.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "liveops/bank/PaymentPopups.h"

namespace quimbrell {

using NimbCore::PaymentFailSignal;
using NimbCore::PaymentSuccessSignal;

void PaymentListener::OnStart() {
  signalBus->Subscribe<PaymentSuccessSignal>(this, [this](const PaymentSuccessSignal& paid) {
    popupManager->Show<PaymentSuccessPopup>({.Package = paid.Package, .IsSupport = paid.IsSupport});
  });
  signalBus->Subscribe<PaymentFailSignal>(this, [this](const PaymentFailSignal& failed) {
    if (failed.IsUserCanceled && !failed.IsSupport) return;
    popupManager->Show<PaymentFailPopup>({.Package = failed.Package, .IsSupport = failed.IsSupport});
  });
}

}  // namespace quimbrell
