#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class RectTransform;
class Template;
}  // namespace engine

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace quimbrell {

class LevelEventWarning;
class LifeManager;
class LoadingManager;
class Match3ResultTracker;
class StreakEventArea;
class TipManager;
class UnlimitedTypeManager;

// Asks whether to leave a level that is under way. Its opener has stopped the game's time and locked the
// board; time runs again as it closes. A tap on leave that shows what a weekly event would lose leaves
// nothing yet: the player is asked again.
class LevelQuitPopup : public BasePopup {
 public:
  void Init();

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { ContinueButtonClick(); }
  void OnClose() override;

 private:
  void OnStart() override;
  void ContinueButtonClick();
  void QuitButtonClick();
  void RecordQuit();

  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<Match3ResultTracker> resultTracker;
  engine::Inject<TipManager> tipManager;
  engine::Inject<LifeManager> lifeManager;
  engine::Inject<UnlimitedTypeManager> unlimited;
  engine::Inject<LoadingManager> loadingManager;

  engine::Ref<engine::Button> CloseButton, ContinueButton, QuitButton;
  engine::Ref<engine::Node> lifeInfoArea;
  engine::Ref<engine::Node> layout;
  std::shared_ptr<engine::Template> targetItemTemplate;
  engine::Ref<engine::RectTransform> mainContentArea;
  engine::Ref<LevelEventWarning> eventWarning;
  engine::Ref<StreakEventArea> streakEventArea;
};

}  // namespace quimbrell
