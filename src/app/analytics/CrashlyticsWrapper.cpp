/*
 * Feeds the crash reporter from four sources: scene changes, connection events, console messages
 * and the game's own log entries. Scenes and connection states become key values, which hold the
 * latest state, while messages and actions become breadcrumbs, which form a trail. Everything
 * passes through Log or SetKeyValue, and these drop what comes before the service is ready.
 */
#include "app/analytics/CrashlyticsWrapper.h"

#include "app/analytics/FirebaseInit.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "host/Reporting.h"

namespace quimbrell {

using engine::LogType;

void CrashlyticsWrapper::Initialize() {
  // Filled before the object joins LogManager at the end, so the first action it receives can
  // already be named.
  NameReasons();
  WatchConnection();

  engine::Scenes::ActiveChanged().Subscribe(
      this, [this](const std::string&, const std::string& scene) { SetKeyValue("Scene", scene); });
  engine::Log::Received().Subscribe(this, [this](const engine::LogMessage& message) {
    static const std::map<LogType, const char*> names = {
        {LogType::Info, "Log"}, {LogType::Warning, "Warning"}, {LogType::Error, "Error"}};
    // Messages of types outside this table leave no breadcrumb.
    if (names.contains(message.type))
      Log(fmt::format("AppLog | [{}] {}", names.at(message.type), message.text));
  });
  LogManager::AddLogger(this);
}

void CrashlyticsWrapper::Dispose() { LogManager::RemoveLogger(this); }

void CrashlyticsWrapper::NameReasons() {
  const auto name = [this](int code, std::string_view reason) {
    // try_emplace leaves an existing entry alone and says so through isNew. A code met a second
    // time, in the same table or another, no longer points to one name, so its entry becomes
    // "UNDEFINED". The order of the three loops below therefore does not change the result.
    const auto [entry, isNew] = _logReasons.try_emplace(code, reason);
    if (!isNew) entry->second = "UNDEFINED";
  };
  for (const auto& [reason, code] : LogCommonCodes::NimbReasonCodes()) name(code, engine::EnumName(reason));
  for (const auto& [reason, code] : LogCommonCodes::JoxReasonCodes()) name(code, engine::EnumName(reason));
  for (const auto& constant : LogConstants::Table().entries) name(constant.value, constant.name);
}

void CrashlyticsWrapper::WatchConnection() {
  using NimbCore::ConnectionManager;
  // Pairs a pointer to each event member with the text to report, so that one loop can subscribe
  // to them all. The names are string literals, so the pointers captured by the handlers stay
  // valid.
  static constexpr std::pair<engine::Event<> ConnectionManager::*, const char*> events[] = {
      {&ConnectionManager::OnConnectionLoss, "OnConnectionLoss"},
      {&ConnectionManager::OnConnectToLocal, "OnConnectToLocal"},
      {&ConnectionManager::OnConnectToMobil, "OnConnectToMobil"},
      {&ConnectionManager::OnNimbConnectionLoss, "OnNimbConnectionLoss"},
      {&ConnectionManager::OnNimbConnectionRestored, "OnNimbConnectionRestored"},
      {&ConnectionManager::OnNimbInitConnectionFail, "OnNimbInitConnectionFail"},
      {&ConnectionManager::OnTokenExpire, "OnTokenExpire"},
      {&ConnectionManager::OnBannedUser, "OnBannedUser"},
      {&ConnectionManager::OnUnknownError, "OnUnknownError"},
  };
  // The handlers share the key "Connection", so each event replaces the one before and a report
  // shows only the last.
  for (const auto& [event, name] : events) {
    ((*connectionManager).*event).Subscribe(this, [this, name] { SetKeyValue("Connection", name); });
  }
}

void CrashlyticsWrapper::Log(const std::string& text) {
  // This gate opens later than the one in SetKeyValue: FirebaseInit sets IsReady first and
  // IsCrashlyticsReady after activation. In between, key values are recorded but breadcrumbs are
  // not.
  if (firebase && firebase->IsCrashlyticsReady()) host::CrashReporter::Get().AddBreadcrumb(text);
}

void CrashlyticsWrapper::SetKeyValue(const std::string& key, const std::string& value) {
  if (firebase && firebase->IsReady()) host::CrashReporter::Get().SetKeyValue(key, value);
}

bool CrashlyticsWrapper::IsRealApp() const {
  return nimbManager->Platform() == NimbCore::DevelopmentPlatform::Release;
}

bool CrashlyticsWrapper::IsRealUser() const { return !nimbManager->IsStaff(); }

void CrashlyticsWrapper::LogAction(int actionId, int itemId, const LogExtra&, const std::string&, int,
                                   LogPriority) {
  const auto reason = _logReasons.find(actionId);
  // A code without a name is written as its number, so code 12 with item 3 gives "Action | 12 ->
  // 3".
  Log(fmt::format("Action | {} -> {}",
                  reason == _logReasons.end() ? std::to_string(actionId) : reason->second, itemId));
}

void CrashlyticsWrapper::LogDev(const std::string& message, LogPriority, DevLogLevel logType,
                                const std::string& className, const std::string&, const LogExtra&, int) {
  // An entry that is printed comes back through the console.
  if (!LogManager::PrintLogs)
    Log(fmt::format("DevLog | [{}] [{}] {}", engine::EnumName(logType), className, message));
}

}  // namespace quimbrell
