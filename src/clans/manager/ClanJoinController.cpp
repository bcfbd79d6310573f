/*
 * Loads, raises and stores the count of clubs joined today, which CanIJoin compares with the
 * limit. The count restarts when initialisation finds a later server day than the stored one, and
 * then follows each ClanJoinSignal.
 */
#include "clans/manager/ClanJoinController.h"

#include "backend/sdk/Timestamp.h"
#include "clans/ClanSignals.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanJoinController);

engine::Routine ClanJoinController::InitializeManager() {
  DailyJoinedClanCount = engine::Preferences::GetInt(CountKey, 0);
  DaySinceEpoch = engine::Preferences::GetInt(DayKey, 0);
  // Whole days since the epoch: second 172805 is day 2.
  const int today = static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds() / 86400);
  // A clock that moved back keeps the stored day.
  if (DaySinceEpoch < today) {
    DailyJoinedClanCount = 0;
    DaySinceEpoch = today;
    engine::Preferences::SetInt(CountKey, DailyJoinedClanCount);
    engine::Preferences::SetInt(DayKey, DaySinceEpoch);
    engine::Preferences::Save();
  }
  // Listening starts after the stored count is loaded, so that loading cannot overwrite a join.
  SetManagerReady();
  signalBus->Subscribe<ClanJoinSignal>(this, [this] { OnJoin(); });
  co_return;
}

// Saved at once, so a restart does not forget the join.
void ClanJoinController::OnJoin() {
  ++DailyJoinedClanCount;
  engine::Preferences::SetInt(CountKey, DailyJoinedClanCount);
  engine::Preferences::Save();
}

// Day 0 makes the next initialisation start today afresh.
void ClanJoinController::Reset() {
  DailyJoinedClanCount = 0;
  DaySinceEpoch = 0;
  engine::Preferences::SetInt(CountKey, 0);
  engine::Preferences::SetInt(DayKey, 0);
  engine::Preferences::Save();
}

void ClanJoinController::Dispose() {
  if (signalBus) signalBus->Unsubscribe<ClanJoinSignal>(this);
}

}  // namespace quimbrell
