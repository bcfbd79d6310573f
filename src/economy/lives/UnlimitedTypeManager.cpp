/*
 * Runs the free periods on persistent timers, each found by a key made from its type's name.
 * Activate replaces a running timer with one for the summed time, and a timer that runs out comes
 * back through onTimeFinish to End. Each change is announced by a signal; LifeManager answers the
 * finished one by filling the lives.
 */
#include "economy/lives/UnlimitedTypeManager.h"

#include "backend/sdk/Timestamp.h"
#include "data/logs/LogManager.h"
#include "data/timers/TimeManager.h"
#include "economy/lives/LifeManager.h"
#include "session/MockScoreManager.h"

namespace quimbrell {
namespace {

// Some 34 years, which the timers' clock and the seconds counted here hold exactly: a period lengthened
// further, which no play gives but a damaged journal may ask for, stays this long.
constexpr double longestPeriod = 1 << 30;

}  // namespace

std::string UnlimitedTypeManager::GetTimerKey(UnlimitedType subType) {
  return fmt::format("{}{}{}", TimerKeyPrefix, Seperator, engine::EnumName(subType));
}

int UnlimitedTypeManager::GetDiffType(UnlimitedType subType) {
  // Both enums must keep the same order: a subtype of value 3 gets the code two after
  // UnlimitedLife. Values outside the range give 0.
  if (subType < UnlimitedType::Life || subType > UnlimitedType::DoublePlanes) return 0;
  return static_cast<int>(DiffConstants::UnlimitedLife) + static_cast<int>(subType) - 1;
}

bool UnlimitedTypeManager::CanInitialize() const { return BaseManager::CanInitialize() && timers->IsReady(); }

engine::Routine UnlimitedTypeManager::InitializeManager() {
  // A period that ended while the game was closed ends here, and the lives must be listening to be filled.
  co_await lives->WaitForActivation();
  for (const UnlimitedType subType : engine::EnumValues<UnlimitedType>()) {
    if (IsActive(subType)) timers->reboundTimeEntry(node, GetTimerKey(subType));
  }
  SetManagerReady();
}

bool UnlimitedTypeManager::IsActive(UnlimitedType subType) const {
  return timers->activeEntryLogExists(node, GetTimerKey(subType));
}

int UnlimitedTypeManager::GetRemainingTime(UnlimitedType subType) const {
  const auto record = timers->getActiveEntryLog(node, GetTimerKey(subType));
  if (!record) return 0;
  // Negative when the end has passed while the record is still there.
  const double seconds = engine::ToSeconds(record->EndDate() - NimbCore::Timestamp::GetServerDateTime());
  return static_cast<int>(std::clamp(seconds, -longestPeriod, longestPeriod));
}

bool UnlimitedTypeManager::Activate(UnlimitedType subType, int duration, int reasonId, int reasonItemId) {
  const bool wasActive = IsActive(subType);
  // The time left must be read before the record is deleted below: 1800 seconds added to 600 left
  // give 2400. Doubles keep the sum from overflowing an int before the clamp.
  const double lengthened = static_cast<double>(duration) + GetRemainingTime(subType);
  const int total = static_cast<int>(std::clamp(lengthened, -longestPeriod, longestPeriod));
  if (wasActive) timers->deleteTimeEntryLog(node, GetTimerKey(subType));
  timers->startTimeEntry(node, GetTimerKey(subType), static_cast<float>(total));
  wasActive ? signalBus->Fire(UnlimitedTypeExtendedSignal{subType})
            : signalBus->Fire(UnlimitedTypeActivatedSignal{subType});
  LogManager::LogDiff(reasonId, GetDiffType(subType), duration, total, progress->GetLevel(), reasonItemId);
  return true;
}

bool UnlimitedTypeManager::End(UnlimitedType subType) {
  // When the timer ran out by itself its record may be gone already, yet the signal must still go
  // out, so only the deletion is conditional.
  if (IsActive(subType)) timers->deleteTimeEntryLog(node, GetTimerKey(subType));
  signalBus->Fire(UnlimitedTypeFinishedSignal{subType});
  return true;
}

void UnlimitedTypeManager::onTimeFinish(const std::string& key, int) {
  for (const UnlimitedType subType : engine::EnumValues<UnlimitedType>()) {
    if (key == GetTimerKey(subType)) End(subType);
  }
}

}  // namespace quimbrell
