#pragma once

#include <string>

namespace quimbrell {

// A component that owns timers of the TimeManager.
class ITimeRegister {
 public:
  virtual ~ITimeRegister() = default;

  // callTimes is 1, but for a repeating timer that has missed several periods.
  virtual void onTimeFinish(const std::string& clientObjectKey, int callTimes) = 0;
};

}  // namespace quimbrell
