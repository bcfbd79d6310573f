#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Enum.h"
#include "engine/records/Json.h"

namespace quimbrell {

// An entry is kept when its priority is at least its kind's threshold.
ENGINE_ENUM(LogPriority, LOW = 2, NORMAL = 5, HIGH = 8, DISABLED = 100);
ENGINE_ENUM(DevLogLevel, DEBUG, INFO, WARNING, ERROR, FATAL);

// Further facts about an entry: a JSON object such as {{"level", 12}}, or {} for none.
using LogExtra = engine::Json;

// A sink of log entries. It overrides the kinds that it cares about.
class ILogger {
 public:
  virtual ~ILogger() = default;

  // No sink hears anything until a main one has registered.
  virtual bool IsMainLogger() const { return false; }

  virtual void LogAccess(const LogExtra& extra, int testId) {}
  virtual void LogAction(int actionId, int itemId, const LogExtra& extra, const std::string& funnelName,
                         int testId, LogPriority priority) {}
  virtual void LogDiff(int actionId, int diffType, int diff, int current, int level, int itemId,
                       const LogExtra& extra, int testId, LogPriority priority) {}
  virtual void LogDev(const std::string& message, LogPriority priority, DevLogLevel logType,
                      const std::string& className, const std::string& methodName, const LogExtra& extra,
                      int errorCode) {}
  virtual void LogPayment(std::int64_t itemId, double price, const std::string& currencyCode,
                          const std::string& offerType, const std::string& paymentVendorId,
                          std::int64_t orderId, const std::string& status, const LogExtra& extra,
                          int testId) {}
  virtual void LogState(int actionId, const LogExtra& extra, int testId, LogPriority priority) {}
};

// The sink that holds entries back while there is no main one.
class IPersistentLogger : public ILogger {
 public:
  virtual void ReplayLogs() = 0;
};

// Supplies the extras that every entry of a kind carries.
class ILogExtraHandler {
 public:
  virtual ~ILogExtraHandler() = default;

  virtual LogExtra GetAccessExtra() const = 0;
  virtual LogExtra GetActionExtra() const = 0;
  virtual LogExtra GetStateExtra() const = 0;
  virtual LogExtra GetPaymentExtra() const = 0;
  virtual LogExtra GetDevExtra() const = 0;
  virtual LogExtra GetDiffExtra() const = 0;
};

}  // namespace quimbrell
