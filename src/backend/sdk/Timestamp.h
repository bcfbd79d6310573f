#pragma once

#include <cstdint>

#include "engine/base/Time.h"
#include "engine/signals/Event.h"

namespace NimbCore {

// The server's clock, which every timed feature follows. The first answer of a run sets it; until then it
// keeps the offset of the last run, and on a first run it is the device's clock. Times are Unix seconds.
class Timestamp {
 public:
  static std::int64_t GetLocalTime();

  static std::int64_t GetServerTimeInSeconds();
  static std::int64_t GetServerTimeInMilliseconds() { return GetServerTimeInSeconds() * 1000; }
  static engine::DateTime GetServerDateTime();

  // The server's time when the clock was set; 0 while it is unknown.
  static std::int64_t GetEnterTimeInSeconds();
  static std::int64_t GetEnterTimeInMilliseconds() { return GetEnterTimeInSeconds() * 1000; }

  // For the transport. After the first call of a run it only looks for jumps.
  static void UpdateServerTime(std::int64_t serverTime);

  // The two clocks have moved apart by the threshold or more: by how many seconds, and how often so far.
  static inline engine::Event<std::int64_t, int> OnTimeJump;
  static std::int64_t TimeJumpThreshold();
  static void SetTimeJumpThreshold(std::int64_t seconds);
};

}  // namespace NimbCore
