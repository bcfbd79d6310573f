#pragma once

#include "engine/injection/Context.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class SignalBus;
}  // namespace engine

namespace Match3 {
class LevelManager;
}

namespace quimbrell {

class InventoryManager;
class LifeManager;
class Match3ResultTracker;
class MockScoreManager;
class PopupManager;
class UnlimitedTypeManager;

// A reduced café for testers of the QA levels. The project's bindings serve it.
class LevelTestMapSceneInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container&) override {}
};

// Readies the testers' map: the level committed, lives without end, no coins; a level tried fifteen times is
// passed over.
class LevelTestMapSceneLoader : public engine::Component {
 public:
  static constexpr int unlimitedLifeSeconds = 2592000;  // 30 days
  static constexpr int mostTries = 14;

  void Fields(engine::Archive& a) override;

  engine::Ref<engine::CanvasGroup> mainCavasGroup;

 private:
  // As the scene's first frame begins: the managers are the project's, and ready by then.
  void OnStart() override;
  engine::Routine ShowWhenAlone();

  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<InventoryManager> inventoryManager;
  engine::Inject<Match3ResultTracker> resultTracker;
  engine::Inject<UnlimitedTypeManager> unlimitedTypeManager;
  engine::Inject<engine::SignalBus> signalBus;

  static inline bool isGameReadyLogged = false;
};

// Shows the player's level; a press offers it, while a QA level of that number exists.
class LevelTestPlayButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Label> LevelText;

 private:
  void OnStart() override;
  void OnClick();

  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<LifeManager> lifeManager;
};

}  // namespace quimbrell
