#pragma once

#include "data/logs/LogSession.h"
#include "engine/scene/Component.h"

namespace quimbrell {

struct PersistentLogCollection {
  void Fields(engine::Archive& a) { a("osl", OldSessions); }
  // Files the current session unless it is empty, and starts the next.
  void CloseSession();

  std::vector<LogSession> OldSessions;  // oldest first
  LogSession current;
};

// Holds log entries back while no main logger is registered, from run to run if need be, and replays them
// once one is. It lasts for the whole process, across restarts of the game.
class PersistentLogger : public engine::Component, public IPersistentLogger {
 public:
  static constexpr std::string_view SavePath = "TarskLogs/PersistentLogs.json";

  // Tools that run without a profile get no buffer.
  static void CreateIfNotExist();

  void ReplayLogs() override;

  void LogAccess(const LogExtra& extra, int testId) override;
  void LogAction(int actionId, int itemId, const LogExtra& extra, const std::string& funnelName, int testId,
                 LogPriority priority) override;
  void LogDiff(int actionId, int diffType, int diff, int current, int level, int itemId,
               const LogExtra& extra, int testId, LogPriority priority) override;
  void LogDev(const std::string& message, LogPriority priority, DevLogLevel logType,
              const std::string& className, const std::string& methodName, const LogExtra& extra,
              int errorCode) override;
  void LogPayment(std::int64_t itemId, double price, const std::string& currencyCode,
                  const std::string& offerType, const std::string& paymentVendorId, std::int64_t orderId,
                  const std::string& status, const LogExtra& extra, int testId) override;
  void LogState(int actionId, const LogExtra& extra, int testId, LogPriority priority) override;

 private:
  void OnAwake() override;
  void OnDestroy() override;

  static inline engine::Ref<PersistentLogger> instance;
  PersistentLogCollection collection;
};

}  // namespace quimbrell
