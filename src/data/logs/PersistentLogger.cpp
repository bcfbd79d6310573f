/*
 * Buffers entries in memory and ties them to a file. Earlier sessions are read on awake, new
 * entries go to the current session, and the file is rewritten after a replay and on destruction.
 * LogManager decides when entries come here and when they are replayed.
 */
#include "data/logs/PersistentLogger.h"

#include "backend/sdk/Timestamp.h"
#include "data/logs/LogManager.h"
#include "data/store/JsonSupport.h"
#include "engine/scene/Node.h"
#include "engine/storage/Profile.h"

namespace quimbrell {
namespace {

LogSession::Entry Now(const LogExtra& extra) {
  return {NimbCore::Timestamp::GetServerTimeInSeconds(), extra};
}

}  // namespace

void PersistentLogCollection::CloseSession() {
  // Only OldSessions is archived, so a session must be closed before each save or its entries are
  // missing from the file.
  if (current.HasLog()) OldSessions.push_back(std::exchange(current, {}));
}

void PersistentLogger::CreateIfNotExist() {
  if (instance || !engine::Profile::IsOpen()) return;
  const auto node = engine::Node::Create("PersistentLogger");
  node->KeepAcrossScenes();
  node->Add<PersistentLogger>();
}

void PersistentLogger::OnAwake() {
  if (instance) {
    LogManager::sendLogErrorEvent("Multiple instance of PersistentLogger!");
    // The duplicate's OnDestroy returns early, so it does not overwrite the file with its empty
    // collection.
    return node->Destroy();
  }
  instance = this;
  // Must precede the registration, which may replay at once and then save the collection.
  collection = JsonSupport::LoadFromPersistent<PersistentLogCollection>(SavePath);
  LogManager::AddPersistentLogger(this);
}

void PersistentLogger::OnDestroy() {
  if (instance.Get() != this) return;
  instance = nullptr;
  LogManager::RemovePersistentLogger(this);
  collection.CloseSession();
  JsonSupport::Save(SavePath, collection);
}

void PersistentLogger::ReplayLogs() {
  collection.CloseSession();
  // Takes the list out first, so that a replay started from within this one finds nothing left to
  // deliver twice.
  for (const LogSession& session : std::exchange(collection.OldSessions, {})) session.ReplayLogs();
  // Writes the emptied list, or the next run would replay the same entries again.
  JsonSupport::Save(SavePath, collection);
}

void PersistentLogger::LogAccess(const LogExtra& extra, int testId) {
  collection.current.AccessLogs.push_back({Now(extra), testId});
}

void PersistentLogger::LogAction(int actionId, int itemId, const LogExtra& extra,
                                 const std::string& funnelName, int testId, LogPriority priority) {
  // The braces follow the field order of ActionLog behind its Entry base, not the parameter order.
  collection.current.ActionLogs.push_back({Now(extra), priority, actionId, itemId, funnelName, testId});
}

void PersistentLogger::LogDiff(int actionId, int diffType, int diff, int current, int level, int itemId,
                               const LogExtra& extra, int testId, LogPriority priority) {
  collection.current.DiffLogs.push_back(
      {Now(extra), priority, actionId, itemId, diffType, diff, current, level, testId});
}

void PersistentLogger::LogDev(const std::string& message, LogPriority priority, DevLogLevel logType,
                              const std::string& className, const std::string& methodName,
                              const LogExtra& extra, int errorCode) {
  collection.current.DevLogs.push_back(
      {Now(extra), logType, priority, message, className, methodName, errorCode});
}

void PersistentLogger::LogPayment(std::int64_t itemId, double price, const std::string& currencyCode,
                                  const std::string& offerType, const std::string& paymentVendorId,
                                  std::int64_t orderId, const std::string& status, const LogExtra& extra,
                                  int testId) {
  collection.current.PaymentLogs.push_back(
      {Now(extra), itemId, price, currencyCode, offerType, paymentVendorId, orderId, status, testId});
}

void PersistentLogger::LogState(int actionId, const LogExtra& extra, int testId, LogPriority priority) {
  collection.current.StateLogs.push_back({Now(extra), priority, actionId, testId});
}

}  // namespace quimbrell
