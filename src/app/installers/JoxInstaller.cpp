#include "app/installers/JoxInstaller.h"

#include "backend/sdk/data/TmpCounterHelper.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "data/timers/TimeManager.h"
#include "social/MessageManager.h"

namespace quimbrell {

void JoxInstaller::Install(engine::Container& container) {
  container.Bind<MessageManager>();
  container.Bind<NimbCore::TmpCounterHelper>().Transient();
  container.Bind<TimeManager>();

  container.Signals().Declare<NimbCore::PaymentSuccessSignal, NimbCore::PaymentFailSignal>();
  container.Bind<NimbCore::NimbPaymentManager>();
}

}  // namespace quimbrell
