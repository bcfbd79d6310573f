#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace quimbrell {

class CheatManager;
class CutsceneManager;
class InventoryManager;
class LoadingManager;
class MockScoreManager;

// Lets a tester who may cheat jump over the opening story of a new game: at level 1 it gives stars, wins the
// first level and opens the café again, without the intro.
class SkipIntroButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void OnClick();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnSceneUnloaded(const std::string& sceneName);

  engine::Inject<LoadingManager> loading;
  engine::Inject<CutsceneManager> cutscenes;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<CheatManager> cheats;

  engine::Ref<engine::Button> Button;
  bool _isClicked = false;
};

}  // namespace quimbrell
