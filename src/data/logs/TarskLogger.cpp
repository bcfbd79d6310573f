/*
 * Turns entries from LogManager into backend records, queues them and sends them in batches.
 * Prepare waits for the backend, loads the queue saved earlier and registers only when all is set
 * up; CheckLogsSync then refreshes the settings once a minute and, if syncing is on, starts a
 * send. A finished batch starts the next while there is news. Sending logs through LogManager too,
 * so those lines can land in the same queue, which HasNews allows for.
 */
#include "data/logs/TarskLogger.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "core/extensions/JoxStringExtensions.h"
#include "data/logs/LogManager.h"
#include "data/sections/SavedDate.h"
#include "data/store/JsonSupport.h"
#include "engine/Application.h"
#include "host/Device.h"

namespace quimbrell {
namespace {

// Also marks this logger's own lines: HasNews compares against it and against the method name
// below.
constexpr const char* ClassName = "TarskLogger";
constexpr std::string_view sendMethod = "SendManagerLogs";
constexpr float checkPeriod = 60;

const char* IndicatorOf(DevLogLevel level) {
  if (level == DevLogLevel::ERROR) return "[ERROR]::";
  return level == DevLogLevel::WARNING ? "[WARNING]::" : "::";
}

engine::Json DescribeSystem() {
  const host::DeviceFacts& device = host::Device::Get().Facts();
  const host::Display display = host::Device::Get().GetDisplay();
  return {{"os", device.systemName},   {"osDetailed", device.operatingSystem},
          {"oslang", device.locale},   {"screenx", display.width},
          {"screeny", display.height}, {"flashver", engine::Application::Version()},
          {"model", device.model},     {"systemMemory", device.memoryMegabytes}};
}

// Whether there is more in it than what sending itself logs.
bool HasNews(const LogCollection& logs) {
  const auto isAboutSending = [](const Core::Model::DevLogEntry& log) {
    return log.file == ClassName && log.message && log.message->starts_with(sendMethod);
  };
  // With five entries, two of them about sending, 5 > 2 is news; with just those two, 2 > 2 is
  // not.
  return logs.GetLogCount() > std::ranges::count_if(logs.devLogs, isAboutSending);
}

}  // namespace

void TarskLogger::OnStart() {
  if (boundMaxSyncCount) logMaxSyncCount = *boundMaxSyncCount;
  if (boundBanLimit) devLogBanLimit = *boundBanLimit;
  Run(Prepare());
}

engine::Routine TarskLogger::Prepare() {
  co_await engine::Until([this] { return nimbManager->IsReady(); });
  logCollection = JsonSupport::LoadFromPersistent<LogCollection>(XmlPath);
  sys = DescribeSystem();
  // Comes before registering, so that replayed entries already meet the server's thresholds.
  SetSettings();
  Run(CheckLogsSync());
  test = {nimbManager->getTestId(), nimbManager->getTestGroup()};
  const host::DeviceFacts& device = host::Device::Get().Facts();
  helper.emplace(&nimbManager->Client(), device.systemName, device.model,
                 NimbCore::NimbManager::getVersion());
  // Comes last, because registering can replay held-back entries at once, and the Log methods need
  // helper, sys and test by then.
  LogManager::AddLogger(this);
}

engine::Routine TarskLogger::CheckLogsSync() {
  std::string lastCheck = FormatSavedDate(NimbCore::Timestamp::GetServerDateTime());
  while (true) {
    co_await engine::Seconds(checkPeriod);
    const std::string now = FormatSavedDate(NimbCore::Timestamp::GetServerDateTime());
    LogManager::sendLogEvent(
        fmt::format("CheckLogs --> {}  LastCheck:{}", now, std::exchange(lastCheck, now)));
    SetSettings();
    Save();
    if (*syncLogs) SyncLogs(true);
  }
}

void TarskLogger::OnApplicationPause(bool paused) {
  // A paused app may be ended without further notice, so the queue is written out, without
  // starting a send.
  if (paused) SyncLogs(false);
}

void TarskLogger::OnApplicationQuit() { engine::Log::Info("TarskLogger received the quit event"); }

void TarskLogger::Dispose() {
  SyncLogs(false);
  LogManager::RemoveLogger(this);
}

void TarskLogger::SetSettings() {
  if (!*useServerSettings) return;
  const NimbCore::TextMap& settings = nimbManager->getSettings();
  // A level that cannot be read becomes 0, which keeps every entry.
  const auto readLevel = [&](const std::string& key, auto&... levels) {
    // One key can set several levels. A key that is missing leaves them as they are.
    if (settings.contains(key)) ((levels = ToEnum(settings.at(key), LogPriority{})), ...);
  };
  const auto readLimit = [&](const std::string& key, int& limit) {
    // Unlike a level, a limit that cannot be read keeps its value.
    if (settings.contains(key)) limit = ParseOrDefault(settings.at(key), limit);
  };
  readLevel("LogLevel", LogManager::LogDebugLevel, LogManager::LogInfoLevel, LogManager::LogWarningLevel);
  readLevel("ErrorLogLevel", LogManager::LogErrorLevel, LogManager::LogFatalLevel);
  readLevel("ActionLogLevel", LogManager::LogActionLevel);
  readLevel("DiffLogLevel", LogManager::LogDiffLevel);
  // Without the class prefix this is the logger's own threshold; an action has to pass
  // LogManager's first and then this one.
  readLevel("TarskActionLogLevel", LogActionLevel);
  readLevel("TarskDiffLogLevel", LogDiffLevel);
  readLimit("DeveloperLogLimit", devLogBanLimit);
  readLimit("SyncLogLimit", logMaxSyncCount);
}

// Writes nothing to disk. With sync off it empties the queue, which would otherwise grow unsent.
// Its own message can come back through LogDev, so LogDev must not call Save, or the two would
// call each other without end.
void TarskLogger::Save() {
  if (*syncLogs) return;
  logCollection.Restart();
  LogManager::sendLogEvent("Log collection restarted");
}

void TarskLogger::LogAccess(const LogExtra& extra, int testId) {
  if (!helper) return;
  logCollection.accessLogs.push_back(helper->createAccessLog(extra, sys, TestOf(testId)));
  Save();
}

void TarskLogger::LogAction(int actionId, int itemId, const LogExtra& extra, const std::string& funnelName,
                            int testId, LogPriority priority) {
  if (!helper || !IsValidReasonCode(actionId) || priority < LogActionLevel) return;
  logCollection.actionLogs.push_back(
      helper->createActionLog(actionId, itemId, extra, funnelName, TestOf(testId), priority));
}

void TarskLogger::LogDiff(int actionId, int diffType, int diff, int current, int level, int itemId,
                          const LogExtra& extra, int testId, LogPriority priority) {
  if (!helper || !IsValidReasonCode(actionId) || priority < LogDiffLevel) return;
  logCollection.diffLogs.push_back(helper->createDiffLog(actionId, diffType, diff, current, level, itemId,
                                                         extra, TestOf(testId), priority));
}

void TarskLogger::LogState(int actionId, const LogExtra& extra, int testId, LogPriority priority) {
  if (!helper || !IsValidReasonCode(actionId)) return;
  logCollection.stateLogs.push_back(helper->createStateLog(actionId, extra, TestOf(testId), priority));
}

void TarskLogger::LogPayment(std::int64_t itemId, double price, const std::string& currencyCode,
                             const std::string& offerType, const std::string& paymentVendorId,
                             std::int64_t orderId, const std::string& status, const LogExtra& extra,
                             int testId) {
  if (!helper) return;
  // The helper takes the currency code after offer type and vendor, and as all three are strings a
  // swap would compile.
  logCollection.paymentLogs.push_back(helper->createPaymentLog(
      itemId, price, offerType, paymentVendorId, currencyCode, orderId, status, extra, sys, TestOf(testId)));
  Save();
}

void TarskLogger::LogDev(const std::string& message, LogPriority priority, DevLogLevel logType,
                         const std::string& className, const std::string& methodName, const LogExtra& extra,
                         int errorCode) {
  if (!helper || !PassesFloodCheck(className, extra)) return;
  // Method "Load" with message "No such level" gives "Load[ERROR]::No such level" for an error and
  // "Load::No such level" for an info entry.
  const std::string text = methodName + IndicatorOf(logType) + message;
  logCollection.devLogs.push_back(helper->createDevLog(className, text, extra, sys, logType, errorCode));
}

// Counts start over with every send, but a ban stays: a banned class then gets one entry through.
bool TarskLogger::PassesFloodCheck(const std::string& className, const LogExtra& extra) {
  const auto [entry, isFirst] = fileLogHistory.try_emplace(className, 0);
  int& count = entry->second;
  if (!isFirst && bannedFiles.contains(className)) return false;
  // With a limit of 2 the count passes at 0, 1 and 2, so three entries get through. The fourth
  // finds 3, bans the class and is replaced by one error record; later ones are dropped silently
  // until the next send.
  if (!isFirst && count > devLogBanLimit) {
    bannedFiles.insert(className);
    logCollection.devLogs.push_back(helper->createDevLog(className, "Reached Critical Developer Log Count",
                                                         extra, sys, DevLogLevel::ERROR));
    return false;
  }
  ++count;
  return true;
}

// A test id below 1 counts as not given: 0 takes the id read in Prepare, 7 stays 7. The group is
// that of Prepare either way.
LogHelper::Test TarskLogger::TestOf(int testId) const { return {testId < 1 ? test.id : testId, test.group}; }

void TarskLogger::SyncLogs(bool syncToCloud) {
  if (!IsReady()) return;
  JsonSupport::Save(XmlPath, logCollection);
  if (syncToCloud) SendManagerLogs();
}

void TarskLogger::SendManagerLogs() {
  if (!helper->IsClientActive() || isBusy || logCollection.GetLogCount() == 0) return;
  LogManager::sendLogEvent("Trying to send logs", LogPriority::LOW, ClassName, sendMethod);
  fileLogHistory.clear();
  // Shared by both callbacks, which keeps the batch alive until the answer arrives.
  const auto batch = std::make_shared<LogCollection>(logCollection.GetBatchCollection(logMaxSyncCount));
  // Saves the queue without the batch, so a later run does not send it again. Passing true would
  // lead back into this method.
  SyncLogs(false);
  if (batch->GetLogCount() == 0) return;

  const auto onSent = [this, batch] {
    LogManager::sendLogEvent("Synced Logs", LogPriority::LOW, ClassName, sendMethod);
    OnBatchEnded(*batch);
  };
  const auto onFailed = [this, batch](const Core::Client::ApiException& error) {
    ReportFailedBatch(*batch, error);
    OnBatchEnded(*batch);
  };
  // Set before sending, since a callback that ran at once would otherwise clear it too early and
  // leave the logger busy for good.
  isBusy = true;
  helper->BatchSend(*batch, onSent, onFailed);
}

// Every batch logs two lines of its own. They wait for the next send, or the queue would never run dry.
// So do older entries when batches are so small that those lines fill them.
void TarskLogger::OnBatchEnded(const LogCollection& batch) {
  // Cleared first, or the next send would return at once.
  isBusy = false;
  if (HasNews(batch) && HasNews(logCollection)) SendManagerLogs();
}

// The batch is not queued again: it survives only inside this record.
void TarskLogger::ReportFailedBatch(const LogCollection& batch, const Core::Client::ApiException& error) {
  const auto send = [&](std::string_view what, const LogExtra& extra) {
    const std::string message = fmt::format("{}, code: {} message: {}", what, error.ErrorCode, error.what());
    // Goes out directly instead of through the queue, so a failing send does not feed the next
    // one.
    helper->SendDevLogAsync(helper->createDevLog(ClassName, message, extra, sys, DevLogLevel::ERROR));
  };
  try {
    // Turning the batch into extras may throw; the second report then goes without it.
    send("Couldn't sync logs", engine::ToTree(batch));
  } catch (const std::exception&) {
    send("Couldn't sync and write logs", {});
  }
}

}  // namespace quimbrell
