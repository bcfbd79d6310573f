/*
 * Keeps the frame clock, which BeginFrame moves on once a frame and most of the readers return as
 * stored. On the real clock a frame lasts as long as the steady clock says; once UseSteppedClock
 * has set a positive step, each lasts exactly that step. Scaled time drives Now and Delta, while
 * unscaled time also takes in stalls and skips.
 */
#include "engine/base/Time.h"

#include <atomic>

#include "engine/base/FrameTiming.h"

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

struct FrameClock {
  SteadyClock::time_point start = SteadyClock::now();
  SteadyClock::time_point frameBegun = start;
  double scaled = 0;
  double unscaled = 0;
  double sceneLoad = 0;
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  int frame = 0;
  int targetFrameRate = 60;
} frameClock;

// The local backend reads these two from its own threads.
std::atomic<double> stepSeconds = 0;  // 0 on the real clock
std::atomic<DateTime> steppedWallClock;
bool countsWallTimeInFrames = false;

}  // namespace

float Time::Delta() { return frameClock.delta; }
float Time::UnscaledDelta() { return frameClock.unscaledDelta; }
double Time::Now() { return frameClock.scaled; }
double Time::Unscaled() { return frameClock.unscaled; }
// Subtracts as doubles and narrows last, so precision holds up late in a long run.
float Time::SinceSceneLoad() { return static_cast<float>(frameClock.scaled - frameClock.sceneLoad); }
int Time::FrameCount() { return frameClock.frame; }
float Time::Scale() { return frameClock.scale; }
void Time::SetScale(float scale) { frameClock.scale = std::clamp(scale, 0.f, 8.f); }
int Time::TargetFrameRate() { return frameClock.targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { frameClock.targetFrameRate = framesPerSecond; }
bool Time::IsStepped() { return stepSeconds > 0; }

double Time::Realtime() {
  // Stepped time stands still within a frame unless the wall time since frameBegun is added.
  if (IsStepped())
    return frameClock.unscaled + (countsWallTimeInFrames ? SecondsSince(frameClock.frameBegun) : 0);
  return SecondsSince(frameClock.start);
}

DateTime Time::UtcNow() {
  return IsStepped() ? steppedWallClock.load()
                     : std::chrono::floor<TimeSpan>(std::chrono::system_clock::now());
}

void Time::UseSteppedClock(DateTime start, double frameSeconds) {
  // Set before the step, so that a thread that sees the stepped clock on also finds its starting
  // time.
  steppedWallClock = start;
  stepSeconds = frameSeconds;
}

void CountWallTimeInFrames(bool counts) { countsWallTimeInFrames = counts; }

void Time::Skip(double seconds) {
  // Scaled time, the deltas and the frame count stay as they are: Skip(60) moves Unscaled and
  // UtcNow by a minute, but not Now.
  frameClock.unscaled += seconds;
  steppedWallClock = steppedWallClock.load() + FromSeconds(seconds);
}

void Time::BeginFrame() {
  double elapsed = stepSeconds;
  if (IsStepped()) {
    Skip(elapsed);
  } else {
    // Measured against the total so far, so unscaled time catches up with the real clock every
    // frame and rounding does not build up.
    elapsed = Realtime() - frameClock.unscaled;
    frameClock.unscaled += elapsed;
    // Capped only after the unscaled total has taken the whole stall. After 2 seconds at scale 1,
    // Unscaled moves by 2, but Now and both deltas by a third.
    elapsed = std::min<double>(elapsed, longestFrame);
  }
  ++frameClock.frame;
  frameClock.frameBegun = SteadyClock::now();
  frameClock.scaled += elapsed * frameClock.scale;
  frameClock.delta = static_cast<float>(elapsed * frameClock.scale);
  frameClock.unscaledDelta = static_cast<float>(elapsed);
}

void Time::MarkSceneLoad() { frameClock.sceneLoad = frameClock.scaled; }

// Starts the clock again from this moment, with scale 1 and a target of 60 frames. The stepped
// clock's settings lie outside frameClock and stay in force.
void Time::Reset() { frameClock = {}; }

}  // namespace engine
