#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}

namespace Match3 {
class LevelManager;
class LevelTestManager;
}  // namespace Match3

namespace quimbrell {

class GameConfigurationManager;
class LoadingManager;
class TipManager;

// Starts play once the match-3 scene has loaded, and then lets the curtain open.
class Match3SceneLoader : public engine::Component {
 private:
  void OnStart() override;

  engine::Routine SceneReady();
  bool WaitDependencies() const;
  engine::Routine WarmPools();
  void PlayEditorLevel();
  void StartNextLevel();

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<GameConfigurationManager> gameConfigurationManager;
  engine::Inject<TipManager> tipManager;
  engine::Inject<Match3::LevelTestManager> levelTestManager;
};

}  // namespace quimbrell
