#pragma once

#include "data/logs/ILogger.h"
#include "engine/records/Archive.h"

namespace quimbrell {

// A developer entry in a form that can be stored, stamped with the device's own clock.
struct OfflineLog {
  OfflineLog() = default;
  OfflineLog(DevLogLevel logType, LogPriority logLevel, std::string logContent, std::string className,
             std::string methodName, int errorCode);

  void Fields(engine::Archive& a);

  DevLogLevel logType{};
  LogPriority logLevel{};
  std::string logContent;
  std::string className;
  std::string methodName;
  std::int64_t logTime = 0;
  int errorCode = 0;
};

struct OfflineLogCollection {
  void Fields(engine::Archive& a) { a("ols", OfflineLogs); }

  std::vector<OfflineLog> OfflineLogs;
};

}  // namespace quimbrell
