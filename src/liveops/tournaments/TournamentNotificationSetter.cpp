/*
 * Waits for the managers it reads from, then works out both reminders at once and again whenever a
 * tournament starts, is joined or finishes.
 */
#include "liveops/tournaments/TournamentNotificationSetter.h"

#include "app/notifications/NotificationManager.h"
#include "core/config/GameConfigurationManager.h"
#include "liveops/tournaments/TournamentManager.h"

namespace quimbrell {

ENGINE_COMPONENT(TournamentNotificationSetter);

engine::Routine TournamentNotificationSetter::Follow() {
  co_await engine::Until(
      [this] { return tournaments->IsReady() && notifications->IsReady() && configuration->IsReady(); });
  _intervalBeforeFinish =
      configuration->GetIntConfiguration("Tournament.ReminderIntervalBeforeFinish", 28800);
  // Covers a tournament that was already known before the subscriptions below exist.
  UpdateNotification();
  signalBus->Subscribe<TournamentStartedSignal>(this, [this](auto&) { UpdateNotification(); });
  signalBus->Subscribe<TournamentJoinedSignal>(this, [this](auto&) { UpdateNotification(); });
  signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) { UpdateNotification(); });
}

void TournamentNotificationSetter::UpdateNotification() {
  // A delay of 0 means that no next event is cached or its time is over, so nothing is added.
  if (const int delay = tournaments->GetNextRemainingTime(); delay >= 1) {
    notifications->AddNotification(NotificationDataNextTournament(delay));
  }
  if (!tournaments->IsTournamentActive()) {
    return notifications->EndNotification(NotificationDataTournamentFinishing::KindId);
  }
  // With less time left than that, an earlier reminder stays as it was.
  if (const int remaining = tournaments->GetRemainingTime(); remaining >= _intervalBeforeFinish) {
    // With 36000 seconds left and an interval of 28800, the reminder is due in 7200 seconds.
    notifications->AddNotification(NotificationDataTournamentFinishing(remaining - _intervalBeforeFinish));
  }
}

}  // namespace quimbrell
