#include "core/managers/StartTurns.h"

#include "engine/base/Time.h"
#include "engine/routines/FrameSlice.h"

namespace quimbrell {

engine::Wait StartTurns::Take() {
  auto ticket = std::make_shared<int>();
  waiting.push_back(ticket);
  return engine::Until([ticket] { return IsDue(ticket); });
}

bool StartTurns::IsDue(const std::shared_ptr<int>& ticket) {
  while (!waiting.empty() && waiting.front().expired()) waiting.pop_front();
  if (waiting.empty() || waiting.front().lock() != ticket) return false;
  const double now = engine::Time::Realtime();
  // A clock started again counts its frames from the first again.
  const bool isFirstOfFrame =
      frameOfLast != engine::Time::FrameCount() || lastBegun < engine::Time::Unscaled() || lastBegun > now;
  // The one before, begun in this frame, has run since: the guess of how long the next holds its frame.
  if (!isFirstOfFrame) last = now - lastBegun;
  if (!isFirstOfFrame && engine::FrameSlice::SecondsOfFrame() + last > share) return false;
  waiting.pop_front();
  frameOfLast = engine::Time::FrameCount();
  lastBegun = now;
  return true;
}

}  // namespace quimbrell
