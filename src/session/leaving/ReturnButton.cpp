#include "session/leaving/ReturnButton.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "match3/model/level/LevelManager.h"
#include "session/LevelScene.h"

namespace quimbrell {

ENGINE_COMPONENT(ReturnButton);

void ReturnButton::Fields(engine::Archive& a) {
  a("mainSceneButton", mainSceneButton);
  a("editorButton", editorButton);
}

void ReturnButton::OnStart() {
  if (mainSceneButton) mainSceneButton->onClick.Subscribe(this, &ReturnButton::ReturnToMainScene);
  if (editorButton) editorButton->onClick.Subscribe(this, &ReturnButton::ReturnToEditor);
}

void ReturnButton::ReturnToMainScene() {
  // The main scene plays the player's own levels: what the editor handed over ends here.
  levelManager->editorLevelData.reset();
  levelManager->levelTestSettings.reset();
  engine::Scenes::Load("MainScene");
}

void ReturnButton::ReturnToEditor() { LevelScene::ReturnToEditor(*levelManager); }

}  // namespace quimbrell
