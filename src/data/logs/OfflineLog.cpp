/*
 * Builds a developer entry, timed at the moment of construction, and maps its fields to the short
 * keys it is stored under.
 */
#include "data/logs/OfflineLog.h"

#include "backend/sdk/Timestamp.h"

namespace quimbrell {

// Inside the parentheses a name means the parameter, not the member it fills.
OfflineLog::OfflineLog(DevLogLevel logType, LogPriority logLevel, std::string logContent,
                       std::string className, std::string methodName, int errorCode)
    : logType(logType),
      logLevel(logLevel),
      logContent(std::move(logContent)),
      className(std::move(className)),
      methodName(std::move(methodName)),
      logTime(NimbCore::Timestamp::GetLocalTime()),
      errorCode(errorCode) {}

void OfflineLog::Fields(engine::Archive& a) {
  a("ltp", logType);
  a("ll", logLevel);
  a("lc", logContent);
  a("cn", className);
  a("mn", methodName);
  a("lti", logTime);
  a("ec", errorCode);
}

}  // namespace quimbrell
