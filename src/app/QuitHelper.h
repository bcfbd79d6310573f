#pragma once

#include <string>

namespace quimbrell {

// The ways to end a run. `source` says in the log who asked.
class QuitHelper {
 public:
  // Starts over within the process. The managers and their scenes are gone when this returns.
  static void RestartGame(const std::string& source);
  // Takes the scenes down first. A second call does nothing.
  static void QuitGame(const std::string& source);
  static void TriggerQuit(const std::string& source);
};

}  // namespace quimbrell
