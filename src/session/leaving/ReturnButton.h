#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
}  // namespace engine

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace quimbrell {

// The ways out of a level that was started from the editor. Either button may be left out.
class ReturnButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void ReturnToMainScene();
  void ReturnToEditor();

 private:
  void OnStart() override;

  engine::Inject<Match3::LevelManager> levelManager;
  engine::Ref<engine::Button> mainSceneButton, editorButton;
};

}  // namespace quimbrell
