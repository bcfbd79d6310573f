#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class SignalBus;
}  // namespace engine

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace quimbrell {

class LifeManager;
class MockScoreManager;

// Says that a task costs more stars than the player has, and offers a level to win them.
class NoStarPopup : public BasePopup {
 public:
  static constexpr char HudKey[] = "NoHatPopup";

  void Fields(engine::Archive& a) override;
  void OnClose() override;
  void Play();
  void CloseToTasks();
  void OnEscapePressed() override;

  engine::Ref<engine::Button> CloseButton, PlayButton;

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<LifeManager> lifeManager;
  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<Match3::LevelManager> levelManager;
};

}  // namespace quimbrell
