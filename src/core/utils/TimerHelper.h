#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/records/Json.h"

namespace quimbrell {

// Named stopwatches on the real-time clock, for the start-up statistics. A sub-key times one phase of its
// key, whose own time then runs from its first start to the end of its latest phase.
class TimerHelper {
 public:
  static constexpr std::string_view TIMER_POSTFIX_MANAGER_WAIT = "_Wait";
  static constexpr std::string_view TIMER_POSTFIX_MANAGER_INIT = "_Init";
  static constexpr std::string_view TIMER_POSTFIX_MANAGER_READY = "_Ready";
  static constexpr std::string_view TIMER_POSTFIX_MANAGER_DURATION = "_Duration";

  // A running timer is not restarted.
  static void StartTimer(const std::string& key, const std::string& subKey = {});
  static void EndTimer(const std::string& key, const std::string& subKey = {});
  static void MarkTime(const std::string& mark);

  static float GetElapsedTime(const std::string& key);                            // -1 when there is none
  static float GetFinishedTimerInfo(const std::string& key, bool clear = false);  // 0 when there is none
  // An object of all times and marks, with the finished phases of the given keys.
  static engine::Json GetTimesAsExtra(const std::vector<std::string>& prefixes = {});

  static void Clear();
};

}  // namespace quimbrell
