/*
 * A sample action that logs a line, waits a second and logs another.
 */
#include "core/utils/OneTimeAction.h"

#include "data/logs/LogManager.h"

namespace quimbrell {

// The text is taken by value, so the routine holds its own copy across the wait.
engine::Routine OneTimeActionExample::ActionRoutine(std::string parameters) {
  const auto log = [](const char* message) {
    LogManager::sendLogEvent(message, LogPriority::HIGH, "OneTimeActionExample", "ActionRoutine");
  };
  log("One time action example running");
  co_await engine::Seconds(1);
  log("One time action example ran");
}

}  // namespace quimbrell
