#pragma once

#include "data/logs/ILogger.h"
#include "engine/injection/Container.h"

namespace NimbCore {
class ConnectionManager;
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

class FirebaseInit;

// Leaves a trail of what the game did, and where it stood, for the crash-reporting service.
class CrashlyticsWrapper : public engine::Object,
                           public ILogger,
                           public engine::IInitializable,
                           public engine::IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

  // Both do nothing until the service is ready.
  void Log(const std::string& text);
  void SetKeyValue(const std::string& key, const std::string& value);

  bool IsRealApp() const;
  bool IsRealUser() const;

  void LogAction(int actionId, int itemId, const LogExtra& extra, const std::string& funnelName, int testId,
                 LogPriority priority) override;
  void LogDev(const std::string& message, LogPriority priority, DevLogLevel logType,
              const std::string& className, const std::string& methodName, const LogExtra& extra,
              int errorCode) override;

 private:
  void NameReasons();
  void WatchConnection();

  engine::Inject<FirebaseInit> firebase;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;

  std::map<int, std::string> _logReasons;
};

}  // namespace quimbrell
