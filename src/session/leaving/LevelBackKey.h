#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"

namespace quimbrell {

class LoadingManager;
class PopupManager;

// Hands the back key of a level to the popup on top, as the main scene's HUD does. With no popup
// open the key is the settings' exit button (SettingsPanel), which leaves the screen with the level.
class LevelBackKey : public engine::Component {
 private:
  void OnUpdate() override;

  engine::Inject<PopupManager> popupManager;
  engine::Inject<LoadingManager> loadingManager;
};

}  // namespace quimbrell
