#pragma once

#include "data/logs/ILogger.h"
#include "engine/injection/Container.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

// Whoever connects an attribution service sets this when it has started. This edition connects none.
struct AppsFlyerInit {
  bool IsReady = false;
};

// Turns the milestones among the game's log entries into attribution events.
class AppsFlyerWrapper : public ILogger, public engine::IInitializable, public engine::IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

  void LogAction(int actionId, int itemId, const LogExtra& extra, const std::string& funnelName, int testId,
                 LogPriority priority) override;
  void LogPayment(std::int64_t itemId, double price, const std::string& currencyCode,
                  const std::string& offerType, const std::string& paymentVendorId, std::int64_t orderId,
                  const std::string& status, const LogExtra& extra, int testId) override;

 private:
  void OnLevelWon(int level, const LogExtra& extra);
  bool HasFacebookSignIn();

  engine::Inject<AppsFlyerInit> _appsFlyerInit;
  engine::Inject<NimbCore::NimbManager> nimbManager;
};

}  // namespace quimbrell
