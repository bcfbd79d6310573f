#include "liveops/tournaments/TournamentPopups.h"

#include "core/localization/time/SimpleTimeUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/lives/LifeManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweens.h"
#include "liveops/tournaments/TournamentManager.h"
#include "session/entry/LevelEnterPopup.h"
#include "social/lives/LivesPopup.h"
#include "social/names/NameEnterPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(TournamentStartPopup);
ENGINE_COMPONENT(TournamentInfoPopup);

void TournamentStartPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("InfoButton", InfoButton);
  a("PlayButton", PlayButton);
  a("tournamentTime", tournamentTime);
}

void TournamentStartPopup::OnStart() {
  tournamentTime->Set(tournaments->GetRemainingTime());
  signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) { Close(); });
  OnTap(CloseButton, &TournamentStartPopup::Close);
  OnTap(InfoButton, [this] { popupManager->Show<TournamentInfoPopup>(); });
  OnTap(PlayButton, &TournamentStartPopup::PlayButtonClick);
}

void TournamentStartPopup::PlayButtonClick() {
  LogManager::LogAction(LogConstants::TOURNAMENT_JOIN_POPUP_PLAY, 0);
  Close();
  // What follows outlives this popup, so it belongs to the popup manager and the lives.
  PopupManager& popups = *popupManager;
  const LifeManager& lives = *lifeManager;
  const auto common = dataManager->GetData<NimbCommonData>();
  if (common && common->Name == "default.name") {
    NameEnterPopupData data{.isFirstTime = false};
    data.Callback = engine::Guard(&popups, [&popups, &lives] { OfferLevel(popups, lives); });
    return popups.Queue<NameEnterPopup>(std::move(data));
  }
  OfferLevel(popups, lives);
}

void TournamentStartPopup::OfferLevel(PopupManager& popups, const LifeManager& lives) {
  if (lives.HasLife()) return popups.Show<LevelEnterPopup>()->Init(false);
  PopupData data;
  data.QueuePriority = 100;
  data.Callback = engine::Guard(&popups, [&popups] {
    engine::tween::DelayedCall(&popups, 0.5f, [&popups] {
      popups.Show<LevelEnterPopup>()->Init(false);
    }).SetUnscaled();
  });
  popups.Queue<LivesPopup>(std::move(data));
}

void TournamentStartPopup::OnClose() {
  if (signalBus) signalBus->Unsubscribe<TournamentFinishedSignal>(this);
  BasePopup::OnClose();
}

void TournamentInfoPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("OkButton", OkButton);
}

void TournamentInfoPopup::OnStart() {
  signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) { Close(); });
  OnTap(CloseButton, &TournamentInfoPopup::Close);
  OnTap(OkButton, &TournamentInfoPopup::Close);
}

void TournamentInfoPopup::OnClose() {
  if (signalBus) signalBus->Unsubscribe<TournamentFinishedSignal>(this);
  BasePopup::OnClose();
}

}  // namespace quimbrell
