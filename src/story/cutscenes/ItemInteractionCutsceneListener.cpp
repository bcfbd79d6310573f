#include "story/cutscenes/ItemInteractionCutsceneListener.h"

#include "story/cutscenes/CutsceneManager.h"

namespace quimbrell {

void ItemInteractionCutsceneListener::Initialize() {
  signalBus->Subscribe<CutsceneSignal>(this, &ItemInteractionCutsceneListener::OnCutscene);
}

void ItemInteractionCutsceneListener::Dispose() { signalBus->Unsubscribe<CutsceneSignal>(this); }

void ItemInteractionCutsceneListener::OnCutscene(const CutsceneSignal& signal) {
  isLocked = signal.IsStarted;
  // TODO(world): lock map-item touches under "CutScene" through the item interaction manager.
}

}  // namespace quimbrell
