/*
 * Turns the signal that a tournament has finished into one queued request for its results. The
 * subscription is keyed by this component from start to destruction, and the handler drops the
 * request while the game is loading, while the manager is offline or when the results are already
 * on their way.
 */
#include "liveops/tournaments/TournamentSignalListener.h"

#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "liveops/tournaments/TournamentDetailPopup.h"
#include "liveops/tournaments/TournamentManager.h"
#include "liveops/tournaments/TournamentPopups.h"

namespace quimbrell {

ENGINE_COMPONENT(TournamentSignalListener);

void TournamentSignalListener::OnStart() {
  signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) { TournamentFinished(); });
}

void TournamentSignalListener::OnDestroy() {
  if (signalBus) signalBus->Unsubscribe<TournamentFinishedSignal>(this);
}

void TournamentSignalListener::TournamentFinished() {
  if (!tournaments->IsOnline() || !tournaments->HasFinishedTournament() || loadingManager->IsLoading())
    return;
  // The main scene's start may have asked for the results already.
  if (popupManager->IsInQueue<TournamentDetailLoadPopup>() ||
      popupManager->IsOpen<TournamentDetailLoadPopup>() || popupManager->IsOpen<TournamentDetailPopup>())
    return;
  // The false becomes the popup's parameter 0, which picks the finished tournament over the
  // running one.
  popupManager->Queue<TournamentDetailLoadPopup>(TournamentDetailLoadPopup::QueueOrder, nullptr, false);
}

}  // namespace quimbrell
