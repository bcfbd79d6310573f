/*
 * Routes each log entry to the registered sinks. The public calls drop what lies under its
 * threshold, payments excepted, merge in the common extras and pass the entry to Deliver, which
 * picks the sinks or, without a main logger, the persistent buffer. Once a main logger and a
 * buffer are both registered the held-back entries are replayed, and they travel through the same
 * public calls again. Registrations and reason codes sit in one file-level state; the thresholds
 * are static members of LogManager.
 */
#include "data/logs/LogManager.h"

#include "data/logs/LogCommonCodes.h"
#include "data/logs/PersistentLogger.h"
#include "engine/Loop.h"
#include "engine/base/Text.h"

namespace quimbrell {
namespace {

struct State {
  std::vector<ILogger*> loggers;
  IPersistentLogger* persistentLogger = nullptr;
  ILogExtraHandler* logExtraHandler = nullptr;
  std::map<JoxLogReason, int> joxLogReasonCodes;
  std::map<NimbLogReason, int> nimbLogReasonCodes;
  bool isMainLoggerEnabled = false;
  bool isReplaying = false;
  bool hasBeenUsed = false;
} state;

void Reset() {
  using M = LogManager;
  state = {};
  M::PrintLogs = true;
  // The thresholds live outside state, so emptying it alone would leave the last run's levels in
  // force.
  for (LogPriority* level : {&M::LogActionLevel, &M::LogDiffLevel, &M::LogStateLevel, &M::LogInfoLevel,
                             &M::LogDebugLevel, &M::LogWarningLevel, &M::LogErrorLevel, &M::LogFatalLevel}) {
    *level = LogPriority::LOW;
  }
}

[[maybe_unused]] const bool resetsOnShutdown = [] {
  engine::Loop::On(engine::Phase::Shutdown).Subscribe(engine::Owner::Forever(), Reset);
  return true;
}();

void CreateBufferOnFirstUse() {
  // The flag is set before the buffer is created, so an entry logged during creation does not
  // start a second one.
  if (!std::exchange(state.hasBeenUsed, true)) PersistentLogger::CreateIfNotExist();
}

void ReplayIfPossible() {
  // Both registrations call this, since main logger and buffer can arrive in either order;
  // whichever comes second starts the replay.
  if (!state.isMainLoggerEnabled || !state.persistentLogger) return;
  // Keeps Echo quiet: these entries had their turn on the console when they were first logged.
  state.isReplaying = true;
  engine::Protect([] { state.persistentLogger->ReplayLogs(); });
  state.isReplaying = false;
}

// The common extras win over the caller's.
LogExtra WithCommon(LogExtra extra, LogExtra (ILogExtraHandler::*common)() const) {
  // A replayed entry already carries the extras it was held back with and passes here again, so
  // for a shared key today's value replaces the stored one.
  if (state.logExtraHandler) extra.update((state.logExtraHandler->*common)());
  return extra;
}

template <class Method, class... Args>
void Deliver(Method method, const Args&... args) {
  CreateBufferOnFirstUse();
  // Without a main logger the other sinks get nothing either; the entry waits in the buffer, or is
  // dropped if there is none.
  if (!state.isMainLoggerEnabled) {
    if (state.persistentLogger) (state.persistentLogger->*method)(args...);
    return;
  }
  // By index, because a sink may register or unregister another.
  for (std::size_t i = 0; i < state.loggers.size(); ++i) {
    // Guards each sink on its own, so one that throws does not keep the entry from those after it.
    try {
      (state.loggers[i]->*method)(args...);
    } catch (const std::exception&) {
      // Reporting a sink's failure would only come back to that sink.
    }
  }
}

template <class Reason>
int ActionIdOf(Reason reason, const std::map<Reason, int>& codes, LogExtra& extra) {
  const auto found = codes.find(reason);
  // A code of 0 counts as missing. A reason mapped to 17 returns 17 and leaves the extras alone;
  // one mapped to 0, or absent, returns 0 and writes its name into the caller's extras.
  if (found != codes.end() && found->second != 0) return found->second;
  extra["reasonName"] = engine::EnumName(reason);
  return 0;
}

LogPriority ThresholdOf(DevLogLevel level) {
  switch (level) {
    case DevLogLevel::DEBUG:
      return LogManager::LogDebugLevel;
    case DevLogLevel::INFO:
      return LogManager::LogInfoLevel;
    case DevLogLevel::WARNING:
      return LogManager::LogWarningLevel;
    case DevLogLevel::ERROR:
      return LogManager::LogErrorLevel;
    case DevLogLevel::FATAL:
      return LogManager::LogFatalLevel;
  }
  // Reached by a number that matches no enumerator, as a stored entry may hold; its threshold is
  // then the zero priority.
  return {};
}

struct Caller {
  std::string className;
  std::string methodName;
};

// From a signature such as "void game::Shop::Buy(int)". A lambda counts as the function around it.
Caller CallerAt(const std::source_location& place) {
  // The marker holds both a parenthesis and a space, which would cut the name in the wrong place
  // below.
  const std::string signature = engine::ReplaceAll(place.function_name(), "(anonymous namespace)::", "");
  std::string name = signature.substr(0, signature.find('('));
  // Cuts the return type. "void game::Shop::Buy(int)" becomes "game::Shop::Buy", which then splits
  // into "game::Shop" and "Buy". A constructor has no return type: nothing is found, npos + 1
  // wraps to 0 and nothing is erased.
  name.erase(0, name.find_last_of(" *&") + 1);
  const std::size_t scope = name.rfind("::");
  if (scope == name.npos) return {"unknown", "unknown"};
  return {name.substr(0, scope), name.substr(scope + 2)};
}

// A level without a name is delivered, but has no line of its own on the console.
void Echo(DevLogLevel level, const Caller& caller, const std::string& message) {
  if (!LogManager::PrintLogs || state.isReplaying || level > DevLogLevel::FATAL) return;
  std::string line =
      fmt::format("[{}] [{}.{}] {}", engine::EnumName(level), caller.className, caller.methodName, message);
  if (level >= DevLogLevel::ERROR) return engine::Log::Error(std::move(line));
  if (level == DevLogLevel::WARNING) return engine::Log::Warning(std::move(line));
  engine::Log::Info(std::move(line));
}

}  // namespace

void LogManager::sendLogEvent(const std::string& message, LogPriority priority, std::string_view className,
                              std::string_view methodName, const LogExtra& extra, Place place) {
  // The place is handed on because a default argument is evaluated where the call stands: left
  // out, it would name this method instead of the game code.
  LogDev(DevLogLevel::INFO, message, priority, className, methodName, extra, 0, place);
}

void LogManager::sendLogWarningEvent(const std::string& message, LogPriority priority,
                                     std::string_view className, std::string_view methodName,
                                     const LogExtra& extra, Place place) {
  LogDev(DevLogLevel::WARNING, message, priority, className, methodName, extra, 0, place);
}

void LogManager::sendLogErrorEvent(const std::string& message, LogPriority priority,
                                   std::string_view className, std::string_view methodName,
                                   const LogExtra& extra, int errorCode, Place place) {
  LogDev(DevLogLevel::ERROR, message, priority, className, methodName, extra, errorCode, place);
}

void LogManager::sendLogFatalEvent(const std::string& message, LogPriority priority,
                                   std::string_view className, std::string_view methodName,
                                   const LogExtra& extra, int errorCode, Place place) {
  LogDev(DevLogLevel::FATAL, message, priority, className, methodName, extra, errorCode, place);
}

void LogManager::LogDev(DevLogLevel logType, const std::string& message, LogPriority priority,
                        std::string_view className, std::string_view methodName, const LogExtra& extra,
                        int errorCode, Place place) {
  // An entry exactly at the threshold passes. One below it is neither delivered nor echoed, and
  // its caller is not worked out.
  if (priority < ThresholdOf(logType)) return;
  const Caller caller = className.empty() || methodName.empty()
                            ? CallerAt(place)
                            : Caller{std::string(className), std::string(methodName)};
  // Sinks get the resolved names, so a buffered entry keeps its origin; at replay the place would
  // point into LogSession.
  Deliver(&ILogger::LogDev, message, priority, logType, caller.className, caller.methodName,
          WithCommon(extra, &ILogExtraHandler::GetDevExtra), errorCode);
  Echo(logType, caller, message);
}

void LogManager::LogAction(int actionId, int itemId, const LogExtra& extra, const std::string& funnelName,
                           int testId, LogPriority priority) {
  if (priority < LogActionLevel) return;
  Deliver(&ILogger::LogAction, actionId, itemId, WithCommon(extra, &ILogExtraHandler::GetActionExtra),
          funnelName, testId, priority);
}

void LogManager::LogAction(JoxLogReason reason, int itemId, LogExtra extra, const std::string& funnelName,
                           int testId, LogPriority priority) {
  const int actionId = ActionIdOf(reason, state.joxLogReasonCodes, extra);
  LogAction(actionId, itemId, extra, funnelName, testId, priority);
}

void LogManager::LogState(int actionId, const LogExtra& extra, int testId, LogPriority priority) {
  if (priority < LogStateLevel) return;
  Deliver(&ILogger::LogState, actionId, WithCommon(extra, &ILogExtraHandler::GetStateExtra), testId,
          priority);
}

void LogManager::LogState(JoxLogReason reason, LogExtra extra, int testId, LogPriority priority) {
  const int actionId = ActionIdOf(reason, state.joxLogReasonCodes, extra);
  LogState(actionId, extra, testId, priority);
}

void LogManager::LogState(NimbLogReason reason, LogExtra extra, int testId, LogPriority priority) {
  const int actionId = ActionIdOf(reason, state.nimbLogReasonCodes, extra);
  LogState(actionId, extra, testId, priority);
}

void LogManager::LogDiff(int actionId, int diffType, int diff, int current, int level, int itemId,
                         const LogExtra& extra, int testId, LogPriority priority) {
  if (priority < LogDiffLevel) return;
  Deliver(&ILogger::LogDiff, actionId, diffType, diff, current, level, itemId,
          WithCommon(extra, &ILogExtraHandler::GetDiffExtra), testId, priority);
}

void LogManager::LogDiff(JoxLogReason reason, int diffType, int diff, int current, int level, int itemId,
                         LogExtra extra, int testId, LogPriority priority) {
  const int actionId = ActionIdOf(reason, state.joxLogReasonCodes, extra);
  LogDiff(actionId, diffType, diff, current, level, itemId, extra, testId, priority);
}

void LogManager::LogPayment(std::int64_t itemId, double price, const std::string& currencyCode,
                            const std::string& offerType, const std::string& paymentVendorId,
                            std::int64_t orderId, const std::string& status, const LogExtra& extra,
                            int testId) {
  // Payments have no priority and no threshold, so each one is delivered.
  Deliver(&ILogger::LogPayment, itemId, price, currencyCode, offerType, paymentVendorId, orderId, status,
          WithCommon(extra, &ILogExtraHandler::GetPaymentExtra), testId);
}

void LogManager::AddLogger(ILogger* logger) {
  // Lets the buffer load what an earlier run held back even if registering is the first use, so
  // the replay below can reach it.
  CreateBufferOnFirstUse();
  state.loggers.push_back(logger);
  if (!logger->IsMainLogger()) return;
  // The list and this flag must both be up to date before the replay, which checks the flag and
  // delivers to the list.
  state.isMainLoggerEnabled = true;
  ReplayIfPossible();
}

void LogManager::RemoveLogger(ILogger* logger) {
  const auto found = std::ranges::find(state.loggers, logger);
  if (found == state.loggers.end()) return;
  state.loggers.erase(found);
  // Asks the logger itself, so it must still be alive here. From now on entries are buffered
  // again.
  if (logger->IsMainLogger()) state.isMainLoggerEnabled = false;
}

void LogManager::AddPersistentLogger(IPersistentLogger* logger) {
  // Counts as use, so a buffer registered from outside keeps Deliver from creating the built-in
  // one.
  state.hasBeenUsed = true;
  state.persistentLogger = logger;
  ReplayIfPossible();
}

void LogManager::RemovePersistentLogger(IPersistentLogger* logger) {
  // Ignores a buffer that has already been replaced, so a late removal cannot unhook its
  // successor.
  if (state.persistentLogger == logger) state.persistentLogger = nullptr;
}

void LogManager::SetExtraHandler(ILogExtraHandler* handler) { state.logExtraHandler = handler; }

void LogManager::RemoveExtraHandler(ILogExtraHandler* handler) {
  if (state.logExtraHandler == handler) state.logExtraHandler = nullptr;
}

// Replaces the whole table. An entry held back before its reason had a code was stored with id 0
// and the reason's name, and keeps that id when replayed.
void LogManager::SetJoxLogReasonCodes(const std::map<JoxLogReason, int>& codes) {
  state.joxLogReasonCodes = codes;
}

void LogManager::SetNimbLogReasonCodes(const std::map<NimbLogReason, int>& codes) {
  state.nimbLogReasonCodes = codes;
}

}  // namespace quimbrell
