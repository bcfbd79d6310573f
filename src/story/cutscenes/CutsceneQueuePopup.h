#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

class CutsceneManager;

// Shows nothing: when the popup queue lets it through, it plays the cutscene named by its first
// parameter (after the current one, if one plays) and hides.
class CutsceneQueuePopup : public BasePopup {
 private:
  void OnStart() override;

  engine::Inject<CutsceneManager> cutsceneManager;
};

}  // namespace quimbrell
