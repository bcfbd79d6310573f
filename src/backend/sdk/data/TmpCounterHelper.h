#pragma once

#include "backend/sdk/data/TmpDataSyncer.h"
#include "engine/injection/Inject.h"

namespace NimbCore {

class ConnectionManager;
class NimbManager;

// A value that holds until the end of the current period of the server's clock, such as today's gifts.
// It is kept on the backend, and in the preferences for when the backend cannot be reached or has not taken
// the latest value.
class TmpCounterHelper {
 public:
  // Call it first, once the SDK is ready. Periods are counted from 1970, so a day ends at midnight UTC.
  // `onReset` runs at the period's end once for every load and write, for as long as the host lives.
  void Initialize(engine::Owner host, std::int64_t periodSeconds, std::string key, engine::Action<> onReset);

  template <class T>
  void Load(engine::Action<const T&> callback, ErrorCallback onError) {
    LoadTree(
        [callback](const JsonObject& value) { callback(value.is_null() ? T{} : engine::FromTree<T>(value)); },
        std::move(onError));
  }

  // The callback gets the backend's answer or, without the backend, the value. Unless offline mode is
  // enabled, it does not run when the backend refuses.
  template <class T>
  void SetData(const T& value, engine::Action<const JsonObject&> callback = {}) {
    SetTree(engine::ToTree(value), std::move(callback));
  }

  // The seconds left of the period: 1 up to its whole length.
  std::int64_t RefreshRemaining() const;

 private:
  using Callback = engine::Action<const JsonObject&>;

  // The value kept in the preferences for the current period.
  struct LocalCopy {
    JsonObject data;
    bool isUnsent = false;  // this player's slot on the backend has not taken it
  };

  void LoadTree(Callback callback, ErrorCallback onError);
  void SetTree(const JsonObject& value, Callback callback);
  void OnStored(const JsonObject& value);
  void Finish(const Callback& callback, const JsonObject& value);
  std::optional<LocalCopy> ReadLocalCopy() const;
  bool IsOfflineModeEnabled() const;
  bool IsReachable() const;
  TmpDataSyncer Syncer() const;

  engine::Inject<ConnectionManager> connectionManager;
  engine::Inject<NimbManager> nimbManager;

  engine::Owner host;
  std::int64_t period = 0;
  std::string key;
  engine::Action<> resetInGameCallback;
  std::optional<JsonObject> confirmed;  // what the slot was last known to hold
  engine::Lifetime lifetime;
};

}  // namespace NimbCore
