#pragma once

#include "engine/animation/Tween.h"
#include "engine/injection/Inject.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Animator;
class Button;
class Label;
}  // namespace engine

namespace quimbrell {

class GameConfigurationManager;
class LocalizedLabelUI;
class PopupManager;
class SimpleTimeUI;
class TournamentManager;
struct TournamentMembers;

// The tournament's entry on the main HUD: whether one runs, how long it has left, what the last level
// brought, and from time to time where the player stands.
class TournamentButton : public engine::Component {
 public:
  static constexpr char currentTournamentKey[] = "TournamentButton.CurrentTournament";
  static constexpr char currentRankKey[] = "TournamentButton.CurrentRank";

  void Fields(engine::Archive& a) override;

  void OnTournamentButtonClicked();
  // The balloon's text and its replacements, for standings ordered best first.
  static std::pair<std::string, std::vector<std::pair<std::string, int>>> GetRankText(
      const TournamentMembers& members, int rank);

 private:
  void OnStart() override;
  void RefreshState();
  void MainSceneLoaderCompleted();
  engine::Routine CheckRankRoutine();
  engine::Routine QueueStandingsSoon();
  engine::Routine BuildStandingsAhead();
  void CheckTournamantRank();
  void TournamentRankChanged(const TournamentMembers& members, int rank);
  void ShowOfflineNote();

  engine::Inject<TournamentManager> tournaments;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Button> Button;
  engine::Ref<SimpleTimeUI> TournamentCountdownUi;
  engine::Ref<engine::Node> TournamentCountdownArea, TournamentButtonFinishedObj, InfoBalloon,
      TournamentOfflineText, ButtonObject;
  engine::Ref<engine::Animator> TournamentRewardAnimator, HudLeftAnimator;
  engine::Ref<engine::Label> TournamentRewardText;
  engine::Ref<LocalizedLabelUI> InfoBalloonText;

  int _checkTournamentInterval = 30;
  float _tweenDuration = 4;
  engine::Tween offlineTween, balloonTween;
  engine::RoutineHandle rankCheck;
};

}  // namespace quimbrell
