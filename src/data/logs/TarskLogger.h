#pragma once

#include <map>
#include <set>

#include "data/logs/LogHelper.h"
#include "engine/injection/Container.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

// The main log sink. From login on it queues entries in a file, and once a minute it reads its limits from
// the app settings and either sends the queue in batches or, when sending is switched off, drops it.
class TarskLogger : public engine::Component, public ILogger, public engine::IDisposable {
 public:
  static constexpr std::string_view XmlPath = "XML/Logs.json";

  bool IsReady() const { return helper.has_value(); }
  void Dispose() override;

  // Writes the queue's file and, if asked to, starts sending.
  void SyncLogs(bool syncToCloud);

  bool IsMainLogger() const override { return true; }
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

  // On top of the log manager's thresholds, for this sink alone.
  LogPriority LogDiffLevel = LogPriority::LOW;
  LogPriority LogActionLevel = LogPriority::LOW;

 private:
  void OnStart() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  engine::Routine Prepare();
  engine::Routine CheckLogsSync();
  void SetSettings();
  void Save();

  static bool IsValidReasonCode(int code) { return code >= 0; }
  bool PassesFloodCheck(const std::string& className, const LogExtra& extra);
  LogHelper::Test TestOf(int testId) const;

  void SendManagerLogs();
  void ReportFailedBatch(const LogCollection& batch, const Core::Client::ApiException& error);
  void OnBatchEnded(const LogCollection& batch);

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<bool> syncLogs{"SyncLogs"};
  engine::Inject<bool> useServerSettings{"UseServerSettings"};
  engine::InjectOptional<int> boundMaxSyncCount{"LogMaxSyncCount"};
  engine::InjectOptional<int> boundBanLimit{"DevLogBanLimit"};

  std::optional<LogHelper> helper;
  LogHelper::Test test;
  engine::Json sys;  // the device, as some kinds of record describe it
  LogCollection logCollection;
  int logMaxSyncCount = 50;  // entries in a batch
  int devLogBanLimit = 30;   // developer entries of one class between two sends
  std::map<std::string, int> fileLogHistory;
  std::set<std::string> bannedFiles;
  bool isBusy = false;  // a batch is on its way
};

}  // namespace quimbrell
