#include "engine/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {
namespace {

constexpr int fallbackFrameRate = 60;
constexpr FramePacer::Clock::duration shownApart =
    std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) / fallbackFrameRate;

}  // namespace

int FramePacer::Rate() { return Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : fallbackFrameRate; }

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, int framesPerSecond) {
  const int rate = framesPerSecond > 0 ? framesPerSecond : fallbackFrameRate;
  const Clock::duration interval =
      std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / rate;
  next = next ? std::max(*next + interval, now) : now;
  return *next;
}

void FramePacer::Wait() { std::this_thread::sleep_until(Next(Clock::now(), Rate())); }

bool FramePacer::IsShownTooSoon(Clock::time_point began, Clock::time_point now) const {
  // Left undrawn, it ends at its soonest end or now, and the next draws as far into itself as this one.
  return lastShown && std::max(now, SoonestEndUndrawn(began)) + (now - began) < *lastShown + shownApart;
}

FramePacer::Clock::time_point FramePacer::SoonestEndUndrawn(Clock::time_point began) {
  return began + shownApart / 4;
}

}  // namespace engine
