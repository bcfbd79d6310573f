/*
 * Shows and hides one spinner panel, kept in a static reference: the first Show instantiates it
 * under the popup canvas, later ones reactivate it, and enabling it starts the turning routine.
 */
#include "app/loading/LoadingPanel.h"

#include "core/popups/PopupManager.h"
#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(LoadingPanel);

void LoadingPanel::Fields(engine::Archive& a) {
  a("LoaderImage", LoaderImage);
  a("TurnPerSecond", TurnPerSecond);
  a("Step", Step);
}

void LoadingPanel::Show() {
  if (!Instance)
    Instance =
        engine::Instantiate("MainUI/LoadingPanel", engine::Scenes::FindNode(PopupManager::DefaultCanvasName));
  Instance->SetActive(true);
}

void LoadingPanel::Hide() {
  if (Instance) Instance->SetActive(false);
}

engine::Routine LoadingPanel::Turn() {
  for (int step = 0;; step = (step + 1) % Step) {
    // With 12 steps, step 3 stands at -90 degrees; Step is a divisor, so it must not be zero.
    LoaderImage->localEuler.z = -360.f * step / Step;
    co_await engine::Seconds(1 / TurnPerSecond);
  }
}

}  // namespace quimbrell
