/*
 * Passes the cutscene signal on to the item interaction manager as a lock under one key.
 */
#include "story/cutscenes/ItemInteractionCutsceneListener.h"

#include "story/cutscenes/CutsceneManager.h"
#include "world/interaction/ItemInteractionManager.h"

namespace quimbrell {

void ItemInteractionCutsceneListener::Initialize() {
  signalBus->Subscribe<CutsceneSignal>(this, &ItemInteractionCutsceneListener::OnCutscene);
}

void ItemInteractionCutsceneListener::Dispose() { signalBus->Unsubscribe<CutsceneSignal>(this); }

void ItemInteractionCutsceneListener::OnCutscene(const CutsceneSignal& signal) {
  // Skips a signal that repeats the present state, so each disable is matched by one enable.
  // Without an interaction manager nothing is locked.
  if (!itemInteraction || signal.IsStarted == isLocked) return;
  isLocked = signal.IsStarted;
  if (isLocked) {
    itemInteraction->DisableInteraction(LockKey);
  } else {
    itemInteraction->EnableInteraction(LockKey);
  }
}

}  // namespace quimbrell
