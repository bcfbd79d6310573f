/*
 * Keeps a queue of tutorial steps and passes the board's traffic to the one that is active.
 * Questions about input go straight to that step and its answer is returned unchanged. Reports of
 * what the player did go the same way, and may lead the step to finish.
 */
#pragma once

#include <deque>

#include "engine/scene/Node.h"
#include "match3/view/tutorials/ITutorial.h"
#include "match3/view/tutorials/TutorialFactory.h"

namespace quimbrell {
class MockScoreManager;
class TutorialManager;
}  // namespace quimbrell

namespace Match3 {

class LevelManager;
struct LevelModel;

// Shows a level's tutorial steps in turn. The board asks it before acting on input, and tells it afterwards.
class Match3TutorialManager : public engine::Component {
 public:
  static inline engine::Ref<Match3TutorialManager> Instance;

  void Fields(engine::Archive& a) override;

  void Init(const LevelModel& level);
  void Clear();
  bool HasTutorial() const;
  void StartTutorials();

  bool IsSwapActionAllowed(SquarePosition a, SquarePosition b) const {
    return activeTutorial->IsSwapActionAllowed(a, b);
  }
  bool IsClickActionAllowed(SquarePosition at) const { return activeTutorial->IsClickActionAllowed(at); }
  bool IsDoubleClickActionAllowed(SquarePosition at) const {
    return activeTutorial->IsDoubleClickActionAllowed(at);
  }
  bool IsBoosterSelectionAllowed() const { return activeTutorial->IsBoosterSelectionAllowed(); }

  void SendBoardSwapAction() { activeTutorial->OnBoardSwapAction(); }
  void SendBoardClickAction() { activeTutorial->OnBoardClickAction(); }
  void SendBoardDoubleClickAction() { activeTutorial->OnBoardDoubleClickAction(); }
  void SendHammerSelectionAction() { activeTutorial->OnHammerSelectionAction(); }
  void SendRainbowHammerSelectionAction() { activeTutorial->OnRainbowHammerSelectionAction(); }

  // The methods above dereference this without a check, so it must never hold null; a NullTutorial
  // fills the place from construction on. TutorialFactory::Create can return null, so test its
  // result before storing it here.
  std::shared_ptr<ITutorial> activeTutorial = std::make_shared<NullTutorial>();

 private:
  // Instance is empty until the component awakes, and a second manager that awakes takes the first
  // one's place.
  void OnAwake() override { Instance = this; }

  void Enqueue(const TutorialModel& model);
  void EnqueueSmoothieStep(const LevelModel& level);
  void SetOverlaysActive(bool active);
  void StartFirstStep();
  void OnTutorialComplete();

  engine::Inject<quimbrell::TutorialManager> _tutorialManager;
  engine::Inject<LevelManager> levelManager;
  engine::Inject<quimbrell::MockScoreManager> mockScoreManager;
  TutorialOverlays overlays;
  int tutorialMaxLevel = 0;                          // steps run only for a player below this level
  std::deque<std::shared_ptr<ITutorial>> tutorials;  // the running or next step first
};

}  // namespace Match3
