/*
 * Keeps the log switches and one threshold for each kind of log as archive fields of an installer,
 * which applies them when it sets up its bindings.
 */
#pragma once

#include "data/logs/ILogger.h"
#include "engine/injection/Context.h"

namespace quimbrell {

// Without archived values the three switches are off and each threshold is LOW. A new field needs
// a line in Fields to be archived and one in InstallBindings to take effect.
struct LogSettings {
  void Fields(engine::Archive& a);

  bool PrintLogsToConsole = false;
  bool UseServerSettings = false;
  bool SyncLogsToServer = false;
  LogPriority LogActionLevel = LogPriority::LOW;
  LogPriority LogDiffLevel = LogPriority::LOW;
  LogPriority LogStateLevel = LogPriority::LOW;
  LogPriority LogInfoLevel = LogPriority::LOW;
  LogPriority LogDebugLevel = LogPriority::LOW;
  LogPriority LogWarningLevel = LogPriority::LOW;
  LogPriority LogErrorLevel = LogPriority::LOW;
  LogPriority LogFatalLevel = LogPriority::LOW;
};

// The log thresholds and sinks.
class LogInstaller : public engine::Installer {
 public:
  void Fields(engine::Archive& a) override { Settings.Fields(a); }
  void InstallBindings(engine::Container& container) override;

  LogSettings Settings;
};

}  // namespace quimbrell
