#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class DataManager;
class LifeManager;
class SimpleTimeUI;
class TournamentManager;

// Invites the player to play for the running tournament.
class TournamentStartPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

  void PlayButtonClick();

 private:
  void OnStart() override;
  // The level entry once the player has a name, or the lives when they have none.
  static void OfferLevel(PopupManager& popups, const LifeManager& lives);

  engine::Inject<TournamentManager> tournaments;
  engine::Inject<DataManager> dataManager;
  engine::Inject<LifeManager> lifeManager;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Button> CloseButton, InfoButton, PlayButton;
  engine::Ref<SimpleTimeUI> tournamentTime;
};

// The rules of the tournament.
class TournamentInfoPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<engine::Button> CloseButton, OkButton;
};

}  // namespace quimbrell
