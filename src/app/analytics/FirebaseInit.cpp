/*
 * Opens two gates in turn: isReady as soon as the service has started, isCrashlyticsReady after
 * activation and two more frames.
 */
#include "app/analytics/FirebaseInit.h"

#include "backend/sdk/NimbManager.h"

namespace quimbrell {

void FirebaseInit::OnServiceStarted(bool succeeded) {
  if (!succeeded) return;
  isReady = true;
  Run(AllowReports());
}

engine::Routine FirebaseInit::AllowReports() {
  co_await nimbManager->WaitForActivation();
  co_await engine::Frames(2);
  isCrashlyticsReady = true;
}

}  // namespace quimbrell
