#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Wall-clock time in UTC, counted in 100 ns ticks from 1970 so that years 1 to 9999 fit.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::sys_time<TimeSpan>;

inline double ToSeconds(TimeSpan span) { return std::chrono::duration<double>(span).count(); }
inline TimeSpan FromSeconds(double seconds) {
  return std::chrono::round<TimeSpan>(std::chrono::duration<double>(seconds));
}

// The clocks. All but Realtime and UtcNow stand still within a frame.
class Time {
 public:
  static constexpr float fixedStep = 0.02f;
  static constexpr float longestFrame = 1 / 3.f;  // a stall longer than this does not move game time further

  static float Delta();  // scaled
  static float UnscaledDelta();
  static double Now();  // scaled seconds since the start
  static double Unscaled();
  static double Realtime();  // unscaled seconds since the start, read afresh
  static float SinceSceneLoad();
  static int FrameCount();

  static float Scale();
  static void SetScale(float scale);  // 0 to 8; takes effect with the next frame
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  static DateTime UtcNow();  // any thread

  // From now on every frame lasts exactly `frameSeconds`, and the wall clock follows the frames.
  static void UseSteppedClock(DateTime start, double frameSeconds = 1 / 60.0);
  static bool IsStepped();
  // Time that passes without frames, as while the application is away. Stepped clock only.
  static void Skip(double seconds);

 private:
  friend class Loop;
  friend class Scenes;
  static void BeginFrame();
  static void MarkSceneLoad();
  static void Reset();
};

}  // namespace engine
