#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class DataSelectionController;
class ExtendedQuestManager;
class PopupManager;
struct CutsceneSignal;

// Holds queued popups back while a cutscene plays. The holds are counted, and those still held when the
// scene ends (a cutscene that changed the scene, or was cut short by the switch) are let go, so that popups
// queue again in the next scene.
class MainSceneEventListener : public engine::Component {
 public:
  static constexpr char CutsceneLock[] = "cutscene";
  static constexpr char DataSelectionLock[] = "Cutscene";  // no question about the save meanwhile

  int HeldLocks() const { return held; }

 private:
  void OnAwake() override;
  void OnDestroy() override;
  void OnCutscene(const CutsceneSignal& signal);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<PopupManager> popupManager;
  engine::InjectOptional<ExtendedQuestManager> storyQuests;
  engine::InjectOptional<DataSelectionController> dataSelection;
  int held = 0;
};

}  // namespace quimbrell
