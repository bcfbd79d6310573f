#include "backend/sdk/Timestamp.h"

#include "backend/sdk/TimeUtils.h"
#include "engine/Loop.h"
#include "engine/records/Archive.h"
#include "engine/storage/Preferences.h"

namespace NimbCore {
namespace {

constexpr std::string_view referenceKey = "timestampRef";

// The two clocks, read at the same moment.
struct TimestampRef {
  void Fields(engine::Archive& a) {
    a("enterTime", enterTime);
    a("localTime", localTime);
  }

  std::int64_t enterTime = 0;
  std::int64_t localTime = 0;
};

struct Clock {
  TimestampRef reference;
  bool isTimeInitialized = false;
  std::int64_t timeDiff = 0;
  std::int64_t timeJumpThreshold = 120;
  int timeJumpCount = 0;
} state;

[[maybe_unused]] const bool forgetsAtShutdown = [] {
  engine::Loop::On(engine::Phase::Shutdown).Subscribe(engine::Owner::Forever(), [] { state = {}; });
  return true;
}();

void RestoreLastOffset() {
  if (!engine::Preferences::HasKey(referenceKey)) return;
  try {
    const auto stored = engine::FromJson<TimestampRef>(engine::Preferences::GetString(referenceKey));
    const std::int64_t now = Timestamp::GetLocalTime();
    state.reference = {stored.enterTime + now - stored.localTime, now};
  } catch (const engine::RecordError&) {
    engine::Preferences::DeleteKey(referenceKey);
  }
}

}  // namespace

std::int64_t Timestamp::GetLocalTime() { return TimeUtils::DateTimeToSeconds(engine::Time::UtcNow()); }

std::int64_t Timestamp::GetServerTimeInSeconds() {
  const std::int64_t enterTime = GetEnterTimeInSeconds();
  return enterTime + GetLocalTime() - state.reference.localTime;
}

engine::DateTime Timestamp::GetServerDateTime() {
  return TimeUtils::SecondsToDateTime(GetServerTimeInSeconds());
}

std::int64_t Timestamp::GetEnterTimeInSeconds() {
  if (state.reference.enterTime < 1) RestoreLastOffset();
  return state.reference.enterTime;
}

void Timestamp::UpdateServerTime(std::int64_t serverTime) {
  const std::int64_t localTime = GetLocalTime();
  const std::int64_t distance = std::abs(serverTime - localTime);
  if (!std::exchange(state.isTimeInitialized, true)) {
    state.reference = {serverTime, localTime};
    state.timeDiff = distance;
    engine::Preferences::SetString(referenceKey, engine::ToJson(state.reference));
  }

  const std::int64_t timeJump = std::abs(distance - state.timeDiff);
  if (timeJump < state.timeJumpThreshold) return;
  state.timeDiff = distance;
  OnTimeJump.Fire(timeJump, ++state.timeJumpCount);
}

std::int64_t Timestamp::TimeJumpThreshold() { return state.timeJumpThreshold; }

void Timestamp::SetTimeJumpThreshold(std::int64_t seconds) { state.timeJumpThreshold = seconds; }

}  // namespace NimbCore
