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
class PopupManager;

// Lets a tester who may cheat jump over the opening story of a new game: at level 1 it gives stars, wins the
// first level and opens the café again, without the intro. The button gives way to every popup and to the
// photo's viewfinder, which would otherwise have it over their own controls and in the picture.
class SkipIntroButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void OnClick();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnSceneUnloaded(const std::string& sceneName);

  engine::Inject<LoadingManager> loading;
  engine::Inject<CutsceneManager> cutscenes;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<CheatManager> cheats;
  engine::Inject<PopupManager> popups;

  engine::Ref<engine::Button> Button;
  bool _isClicked = false;
  bool isOffered = false;  // at level 1, for one who may cheat
};

}  // namespace quimbrell
