#include "engine/FramePacer.h"

#include <thread>

namespace engine {
namespace {

constexpr int fallbackFrameRate = 60;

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

}  // namespace engine
