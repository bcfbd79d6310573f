#include "backend/sdk/data/TmpCounterHelper.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/RoutineManager.h"
#include "backend/sdk/Timestamp.h"
#include "data/logs/LogManager.h"
#include "engine/storage/Preferences.h"

namespace NimbCore {
namespace {

using engine::Preferences;

constexpr const char* LocalKey = "TmpCounterHelper_";

struct TmpPlayerPrefData {
  void Fields(engine::Archive& a) {
    a("time", time);
    a("ttl", ttl);
    a("data", data);
  }

  std::int64_t time = 0;
  std::int64_t ttl = 0;
  JsonObject data;
};

}  // namespace

void TmpCounterHelper::Initialize(engine::Owner newHost, std::int64_t periodSeconds, std::string newKey,
                                  engine::Action<> onReset) {
  host = newHost;
  period = periodSeconds;
  key = std::move(newKey);
  resetInGameCallback = std::move(onReset);
}

std::int64_t TmpCounterHelper::RefreshRemaining() const {
  if (period <= 0) throw engine::Error("TmpCounterHelper needs a positive period: see Initialize");
  return period - Timestamp::GetServerTimeInSeconds() % period;
}

void TmpCounterHelper::LoadTree(Callback callback, ErrorCallback onError) {
  const auto fallBack = [this, callback, onError, local = ReadLocalCopy()](const ApiException& error) {
    if (local) return Finish(callback, *local);
    if (onError) onError(error);
  };
  if (IsOfflineModeEnabled() && (!IsReachable() || nimbManager->OfflineReady())) return fallBack({});
  Syncer().loadAsync<JsonObject>(
      {lifetime, std::bind_front(&TmpCounterHelper::Finish, this, callback), fallBack});
}

void TmpCounterHelper::SetTree(const JsonObject& value, Callback callback) {
  const std::int64_t remaining = RefreshRemaining();
  Preferences::SetString(LocalKey + key, engine::ToJson(TmpPlayerPrefData{Timestamp::GetServerTimeInSeconds(),
                                                                          remaining, value}));
  if (IsOfflineModeEnabled() && !IsReachable()) return Finish(callback, value);

  const auto onError = [this, callback, value](const ApiException& error) {
    if (IsOfflineModeEnabled()) return Finish(callback, value);
    quimbrell::LogManager::sendLogEvent("Remaining Seconds could not be syncronized to server on online mode",
                                        quimbrell::LogPriority::HIGH, "TmpCounterHelper", "SetData",
                                        {{"data", value}, {"error", error.what()}});
  };
  Syncer().SetAsync(value, remaining,
                    {lifetime, std::bind_front(&TmpCounterHelper::Finish, this, callback), onError});
}

void TmpCounterHelper::Finish(const Callback& callback, const JsonObject& value) {
  if (!host.IsAlive()) return;
  if (callback) callback(value);
  if (resetInGameCallback)
    engine::Run(host, RoutineManager::waitRoutine(RefreshRemaining(), resetInGameCallback));
}

std::optional<JsonObject> TmpCounterHelper::ReadLocalCopy() const {
  if (!Preferences::HasKey(LocalKey + key)) return std::nullopt;
  try {
    const auto entry = engine::FromJson<TmpPlayerPrefData>(Preferences::GetString(LocalKey + key));
    if (entry.time + entry.ttl >= Timestamp::GetServerTimeInSeconds()) return std::make_optional(entry.data);
  } catch (const engine::RecordError&) {
    // As good as expired.
  }
  Preferences::DeleteKey(LocalKey + key);
  return std::nullopt;
}

bool TmpCounterHelper::IsOfflineModeEnabled() const { return nimbManager->IsOfflineModeEnabled(); }

bool TmpCounterHelper::IsReachable() const { return connectionManager->HasNimbAndNetworkConnection(); }

TmpDataSyncer TmpCounterHelper::Syncer() const { return {key, nimbManager->Client()}; }

}  // namespace NimbCore
