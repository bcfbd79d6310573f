#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class LoadingManager;
class PopupManager;
class TournamentManager;

// While the café is on screen, a tournament that finishes opens its results at once.
class TournamentSignalListener : public engine::Component {
 public:
  void TournamentFinished();

 private:
  void OnStart() override;
  void OnDestroy() override;

  engine::Inject<TournamentManager> tournaments;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<engine::SignalBus> signalBus;
};

}  // namespace quimbrell
