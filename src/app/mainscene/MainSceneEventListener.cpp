/*
 * Turns cutscene signals into holds on the popup queue and the save selection, and shows the
 * episode popup when the story quests report an episode complete. Each start adds a hold, each end
 * removes one, and destruction releases the rest.
 */
#include "app/mainscene/MainSceneEventListener.h"

#include "app/saving/DataSelectionController.h"
#include "core/popups/PopupManager.h"
#include "engine/signals/SignalBus.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/EpisodeCompletePopup.h"

namespace quimbrell {

ENGINE_COMPONENT(MainSceneEventListener);

void MainSceneEventListener::OnAwake() {
  signalBus->Subscribe<CutsceneSignal>(this, &MainSceneEventListener::OnCutscene);
  if (storyQuests)
    storyQuests->OnEpisodeComplete.Subscribe(
        this, [](const EpisodeData& episode, ActiveQuest&) { EpisodeCompletePopup::ShowFor(episode); });
}

void MainSceneEventListener::OnCutscene(const CutsceneSignal& signal) {
  if (signal.IsStarted) {
    popupManager->AddQueueLock(CutsceneLock);
    if (dataSelection) dataSelection->Lock(DataSelectionLock);
    // Two starts and one end leave 1 here, so OnDestroy has one hold left to release. An end with
    // none held is skipped, which keeps the count from going below zero.
    ++held;
  } else if (held > 0) {
    popupManager->RemoveQueueLock(CutsceneLock);
    if (dataSelection) dataSelection->Unlock(DataSelectionLock);
    --held;
  }
}

void MainSceneEventListener::OnDestroy() {
  if (storyQuests) storyQuests->OnEpisodeComplete.Unsubscribe(this);
  // The popup manager lives for the whole run; this scene's holds must not outlive it.
  for (; held > 0; --held) {
    if (popupManager) popupManager->RemoveQueueLock(CutsceneLock);
    if (dataSelection) dataSelection->Unlock(DataSelectionLock);
  }
}

}  // namespace quimbrell
