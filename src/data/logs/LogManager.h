#pragma once

#include <map>
#include <source_location>

#include "data/logs/ILogger.h"

namespace quimbrell {

enum class JoxLogReason : int;
enum class NimbLogReason : int;

// The front through which the whole game logs. It filters an entry by priority, adds the common extras and
// hands it to the sinks, or to the persistent buffer until a main sink has registered.
//
//   LogManager::sendLogErrorEvent("No such level", LogPriority::HIGH, "LevelManager", "Load", {{"level",
//   3}}); LogManager::LogAction(LogConstants::SETTINGS_OPEN);
class LogManager {
 public:
  using Place = std::source_location;

  // Developer entries. When class or method is left empty, both are those of the caller.
  static void sendLogEvent(const std::string& message, LogPriority priority = LogPriority::LOW,
                           std::string_view className = {}, std::string_view methodName = {},
                           const LogExtra& extra = {}, Place place = Place::current());
  static void sendLogWarningEvent(const std::string& message, LogPriority priority = LogPriority::NORMAL,
                                  std::string_view className = {}, std::string_view methodName = {},
                                  const LogExtra& extra = {}, Place place = Place::current());
  static void sendLogErrorEvent(const std::string& message, LogPriority priority = LogPriority::HIGH,
                                std::string_view className = {}, std::string_view methodName = {},
                                const LogExtra& extra = {}, int errorCode = 0,
                                Place place = Place::current());
  static void sendLogFatalEvent(const std::string& message, LogPriority priority = LogPriority::HIGH,
                                std::string_view className = {}, std::string_view methodName = {},
                                const LogExtra& extra = {}, int errorCode = 0,
                                Place place = Place::current());
  static void LogDev(DevLogLevel logType, const std::string& message, LogPriority priority,
                     std::string_view className = {}, std::string_view methodName = {},
                     const LogExtra& extra = {}, int errorCode = 0, Place place = Place::current());

  // Analytics. The ids are in LogConstants.h, the reasons in LogCommonCodes.h. A reason without an id is
  // logged as id 0, with its name under "reasonName".
  static void LogAction(int actionId, int itemId = 0, const LogExtra& extra = {},
                        const std::string& funnelName = {}, int testId = 0,
                        LogPriority priority = LogPriority::NORMAL);
  static void LogAction(JoxLogReason reason, int itemId = 0, LogExtra extra = {},
                        const std::string& funnelName = {}, int testId = 0,
                        LogPriority priority = LogPriority::NORMAL);
  static void LogState(int actionId, const LogExtra& extra = {}, int testId = 0,
                       LogPriority priority = LogPriority::NORMAL);
  static void LogState(JoxLogReason reason, LogExtra extra = {}, int testId = 0,
                       LogPriority priority = LogPriority::NORMAL);
  static void LogState(NimbLogReason reason, LogExtra extra = {}, int testId = 0,
                       LogPriority priority = LogPriority::NORMAL);
  static void LogDiff(int actionId, int diffType, int diff, int current, int level, int itemId = 0,
                      const LogExtra& extra = {}, int testId = 0, LogPriority priority = LogPriority::NORMAL);
  static void LogDiff(JoxLogReason reason, int diffType, int diff, int current, int level, int itemId = 0,
                      LogExtra extra = {}, int testId = 0, LogPriority priority = LogPriority::NORMAL);
  static void LogPayment(std::int64_t itemId, double price, const std::string& currencyCode,
                         const std::string& offerType, const std::string& paymentVendorId,
                         std::int64_t orderId, const std::string& status, const LogExtra& extra,
                         int testId = 0);

  // This edition collects neither session starts nor the SDK's own actions.
  static void LogAccess(const LogExtra& extra = {}, int testId = 0) {}
  static void LogAction(NimbLogReason reason, int itemId = 0, const LogExtra& extra = {},
                        const std::string& funnelName = {}, int testId = 0,
                        LogPriority priority = LogPriority::NORMAL) {}

  // Whoever registers must unregister before it ends. All is forgotten when the engine shuts down.
  static void AddLogger(ILogger* logger);
  static void RemoveLogger(ILogger* logger);
  static void AddPersistentLogger(IPersistentLogger* logger);
  static void RemovePersistentLogger(IPersistentLogger* logger);
  static void SetExtraHandler(ILogExtraHandler* handler);
  static void RemoveExtraHandler(ILogExtraHandler* handler);
  static void SetJoxLogReasonCodes(const std::map<JoxLogReason, int>& codes);
  static void SetNimbLogReasonCodes(const std::map<NimbLogReason, int>& codes);

  static inline bool PrintLogs = true;  // echo developer entries to the console
  static inline LogPriority LogActionLevel = LogPriority::LOW;
  static inline LogPriority LogDiffLevel = LogPriority::LOW;
  static inline LogPriority LogStateLevel = LogPriority::LOW;
  static inline LogPriority LogInfoLevel = LogPriority::LOW;
  static inline LogPriority LogDebugLevel = LogPriority::LOW;
  static inline LogPriority LogWarningLevel = LogPriority::LOW;
  static inline LogPriority LogErrorLevel = LogPriority::LOW;
  static inline LogPriority LogFatalLevel = LogPriority::LOW;
};

// Describes an error as extras: code and message of a backend error, type and message of any other.
struct ExceptionLogExtension {
  static LogExtra GetExtra(const std::exception& error) { return AppendExceptionExtra({}, error); }
  static LogExtra AppendExceptionExtra(LogExtra extra, const std::exception& error);
};

}  // namespace quimbrell
