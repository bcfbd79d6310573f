/*
 * Applies the log settings in two ways: the console switch and the level thresholds go straight
 * into static members of LogManager, while the two server switches are bound as named values for
 * TarskLogger. After that it binds the logger, its extra handler and the AppsFlyer and Crashlytics
 * classes.
 */
#include "app/installers/LogInstaller.h"

#include "app/analytics/AppsFlyerWrapper.h"
#include "app/analytics/CrashlyticsWrapper.h"
#include "data/logs/LogExtraHandler.h"
#include "data/logs/LogManager.h"
#include "data/logs/TarskLogger.h"

namespace quimbrell {

ENGINE_COMPONENT(LogInstaller);

void LogSettings::Fields(engine::Archive& a) {
  a("PrintLogsToConsole", PrintLogsToConsole);
  a("UseServerSettings", UseServerSettings);
  a("SyncLogsToServer", SyncLogsToServer);
  a("LogActionLevel", LogActionLevel);
  a("LogDiffLevel", LogDiffLevel);
  a("LogStateLevel", LogStateLevel);
  a("LogInfoLevel", LogInfoLevel);
  a("LogDebugLevel", LogDebugLevel);
  a("LogWarningLevel", LogWarningLevel);
  a("LogErrorLevel", LogErrorLevel);
  a("LogFatalLevel", LogFatalLevel);
}

void LogInstaller::InstallBindings(engine::Container& container) {
  // These are static and shared by the whole process, so the values must be loaded into Settings
  // before this runs. A later change to Settings does not reach LogManager unless the bindings are
  // installed again.
  LogManager::PrintLogs = Settings.PrintLogsToConsole;
  LogManager::LogActionLevel = Settings.LogActionLevel;
  LogManager::LogDiffLevel = Settings.LogDiffLevel;
  LogManager::LogStateLevel = Settings.LogStateLevel;
  LogManager::LogInfoLevel = Settings.LogInfoLevel;
  LogManager::LogDebugLevel = Settings.LogDebugLevel;
  LogManager::LogWarningLevel = Settings.LogWarningLevel;
  LogManager::LogErrorLevel = Settings.LogErrorLevel;
  LogManager::LogFatalLevel = Settings.LogFatalLevel;

  container.Bind<LogExtraHandler>();
  // Both switches are bools, so TarskLogger finds each by its name; note that SyncLogsToServer is
  // bound under the shorter SyncLogs.
  container.BindValue(Settings.UseServerSettings).Named("UseServerSettings").OnlyFor<TarskLogger>();
  container.BindValue(Settings.SyncLogsToServer).Named("SyncLogs").OnlyFor<TarskLogger>();
  container.Bind<TarskLogger>();

  container.Bind<AppsFlyerInit>();
  container.Bind<AppsFlyerWrapper>();
  container.Bind<CrashlyticsWrapper>();
}

}  // namespace quimbrell
