/*
 * Switches skin selection mode on and off, holding the popup queue lock in between and announcing
 * both changes on the signal bus. Calls should come in pairs, because ExitSelection is what
 * removes the lock.
 */
#include "world/skins/SkinSelectionHelper.h"

#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "engine/signals/SignalBus.h"
#include "story/cutscenes/CutsceneManager.h"

namespace quimbrell {
namespace {

constexpr char EnterSound[] = "10";

}  // namespace

ENGINE_COMPONENT(SkinSelectionHelper);

void SkinSelectionHelper::EnterSelection() {
  // Set before the signal fires, so a listener that asks IsInSelection gets the new state.
  _isInSelectionMode = true;
  _soundManager->PlaySound(EnterSound);
  _popupManager->AddQueueLock(QueueLock);
  _signalBus->Fire(SkinSelectionSignal{true, IsCutsceneRunning()});
}

void SkinSelectionHelper::ExitSelection() {
  _isInSelectionMode = false;
  _popupManager->RemoveQueueLock(QueueLock);
  _signalBus->Fire(SkinSelectionSignal{false, IsCutsceneRunning()});
}

bool SkinSelectionHelper::IsCutsceneRunning() {
  // Without a cutscene manager the answer is simply false.
  return _cutsceneManager && _cutsceneManager->IsAnyCutsceneRunning();
}

}  // namespace quimbrell
