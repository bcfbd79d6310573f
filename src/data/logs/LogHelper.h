#pragma once

#include "backend/api/client/Reply.h"
#include "data/logs/ILogger.h"
#include "data/logs/LogCollection.h"
#include "engine/base/Ref.h"

namespace NimbCore {
class NimbCoreClient;
}

namespace quimbrell {

// Builds the wire records of log entries and posts them. Its callbacks end with it.
class LogHelper {
 public:
  // The player's place in an A/B test.
  struct Test {
    int id = 0;
    std::string group;
  };

  LogHelper(engine::Ref<NimbCore::NimbCoreClient> client, std::string platform, std::string device,
            int gameVersion)
      : client(client), platform(std::move(platform)), device(std::move(device)), gameVersion(gameVersion) {}

  bool IsClientActive() const { return static_cast<bool>(client); }

  Core::Model::AccessLog createAccessLog(const LogExtra& extra, const engine::Json& system,
                                         const Test& test) const;
  Core::Model::ActionLog createActionLog(int actionId, int itemId, const LogExtra& extra,
                                         const std::string& funnelName, const Test& test,
                                         LogPriority priority) const;
  Core::Model::StateLog createStateLog(int actionId, const LogExtra& extra, const Test& test,
                                       LogPriority priority) const;
  Core::Model::DiffLog createDiffLog(int actionId, int diffType, int diff, int current, int level, int itemId,
                                     const LogExtra& extra, const Test& test, LogPriority priority) const;
  Core::Model::PaymentLog createPaymentLog(std::int64_t itemId, double amount, const std::string& offerType,
                                           const std::string& paymentVendorId, const std::string& currency,
                                           std::int64_t orderId, const std::string& status,
                                           const LogExtra& extra, const engine::Json& system,
                                           const Test& test) const;
  Core::Model::DevLogEntry createDevLog(const std::string& file, const std::string& message,
                                        const LogExtra& extra, const engine::Json& system, DevLogLevel level,
                                        int errorCode = 0) const;

  // Sends all as one request, and calls one of the two back. An empty collection calls neither.
  void BatchSend(const LogCollection& collection, engine::Action<> callBack,
                 Core::Client::ErrorCallback error);
  void SendDevLogAsync(const Core::Model::DevLogEntry& log);

 private:
  template <class Log>
  Log Create(const LogExtra& extra) const;
  template <class Log>
  Log Create(const LogExtra& extra, const Test& test) const;
  static void checkResult(const engine::Json& result);

  engine::Ref<NimbCore::NimbCoreClient> client;
  std::string platform;
  std::string device;
  int gameVersion;
  engine::Lifetime lifetime;
};

}  // namespace quimbrell
