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
    a("unsentFor", unsentFor);
  }

  std::int64_t time = 0;
  std::int64_t ttl = 0;
  JsonObject data;
  // The player whose slot on the backend has not taken `data`; empty once it has, and in older entries.
  std::string unsentFor;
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
  const std::optional<LocalCopy> local = ReadLocalCopy();
  // What was stored last and never reached the slot, as through an outage that outlasted the resends or a
  // game that ended before the answer, is newer than the slot: the slot would give back the value that it
  // replaced, and with it, say, a friend's gift already sent to be sent again. So it stands, and goes to the
  // slot once more.
  if (local && local->isUnsent) {
    Finish(callback, local->data);
    return SetTree(local->data, {});
  }
  const auto fallBack = [this, callback, onError, local](const ApiException& error) {
    if (local) return Finish(callback, local->data);
    if (onError) onError(error);
  };
  if (IsOfflineModeEnabled() && (!IsReachable() || nimbManager->OfflineReady())) return fallBack({});
  const auto onLoaded = [this, callback](const JsonObject& value) {
    confirmed = value;
    Finish(callback, value);
  };
  Syncer().loadAsync<JsonObject>({lifetime, onLoaded, fallBack});
}

void TmpCounterHelper::SetTree(const JsonObject& value, Callback callback) {
  const std::int64_t remaining = RefreshRemaining();
  // Marked as unsent until the slot has taken it, unless the slot holds it already, as when a pause stores
  // the value again.
  const bool isThere = confirmed && *confirmed == value;
  const TmpPlayerPrefData entry{Timestamp::GetServerTimeInSeconds(), remaining, value,
                                isThere ? std::string() : nimbManager->GetNimbAppUID()};
  Preferences::SetString(LocalKey + key, engine::ToJson(entry));
  if (IsOfflineModeEnabled() && !IsReachable()) return Finish(callback, value);

  const auto onError = [this, callback, value](const ApiException& error) {
    if (IsOfflineModeEnabled()) return Finish(callback, value);
    quimbrell::LogManager::sendLogEvent("Remaining Seconds could not be syncronized to server on online mode",
                                        quimbrell::LogPriority::HIGH, "TmpCounterHelper", "SetData",
                                        {{"data", value}, {"error", error.what()}});
  };
  const auto onStored = [this, callback, value](const JsonObject& answer) {
    OnStored(value);
    Finish(callback, answer);
  };
  Syncer().SetAsync(value, remaining, {lifetime, onStored, onError});
}

// The slot holds `value` now. The local copy stays marked as unsent when it holds another, as when the
// store of an older value, resent, was answered after that of the newer one.
void TmpCounterHelper::OnStored(const JsonObject& value) {
  confirmed = value;
  const std::string name = LocalKey + key;
  if (!Preferences::HasKey(name)) return;
  try {
    auto entry = engine::FromJson<TmpPlayerPrefData>(Preferences::GetString(name));
    entry.unsentFor = entry.data == value ? std::string() : nimbManager->GetNimbAppUID();
    Preferences::SetString(name, engine::ToJson(entry));
  } catch (const engine::RecordError&) {
    // As good as expired: the next load drops it.
  }
}

void TmpCounterHelper::Finish(const Callback& callback, const JsonObject& value) {
  if (!host.IsAlive()) return;
  if (callback) callback(value);
  if (resetInGameCallback)
    engine::Run(host, RoutineManager::waitRoutine(RefreshRemaining(), resetInGameCallback));
}

// Another player's copy, as one left from before an account change, is never taken for unsent.
std::optional<TmpCounterHelper::LocalCopy> TmpCounterHelper::ReadLocalCopy() const {
  if (!Preferences::HasKey(LocalKey + key)) return std::nullopt;
  try {
    const auto entry = engine::FromJson<TmpPlayerPrefData>(Preferences::GetString(LocalKey + key));
    if (entry.time + entry.ttl >= Timestamp::GetServerTimeInSeconds()) {
      const bool isUnsent = !entry.unsentFor.empty() && entry.unsentFor == nimbManager->GetNimbAppUID();
      return LocalCopy{entry.data, isUnsent};
    }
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
