/*
 * Checks the disk reserve at start and on a change of the active scene, and listens for changes in
 * its block count between those. All three paths lead to RequestPopup, which lets only the first
 * request through. Stopping local saving is a separate step, so it can still follow after the
 * popup has been asked for.
 */
#include "app/failures/DiskFullListener.h"

#include "app/QuitHelper.h"
#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "data/store/DataManager.h"
#include "data/store/DiskUtils.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"

namespace quimbrell {

using Type = DiskFullPopupData::Type;

ENGINE_COMPONENT(DiskFullPopup);

void DiskFullPopup::OnOutsideClick() { QuitHelper::QuitGame("DiskFullPopup"); }

void DiskFullListener::OnStart() {
  if (!DiskUtils::AllocateBufferFile()) {
    engine::Log::Error("Buffer file cannot allocated");
    JsonSupport::EnableWrite = false;
    Run(RequestPopup(Type::AllocationError));
  }
  DiskUtils::OnNumberOfBlockChanged.Subscribe(this, &DiskFullListener::OnNumberOfBlockChanged);
  engine::Scenes::ActiveChanged().Subscribe(this, &DiskFullListener::OnActiveSceneChanged);
}

void DiskFullListener::OnNumberOfBlockChanged(int blockCount) {
  if (blockCount == DiskUtils::DefaultBlockCount) return;
  // Any count other than the default warns, but saving stops only at half or below: with a default
  // of 10, a count of 7 just warns, while 5 also stops saving.
  if (blockCount <= DiskUtils::DefaultBlockCount / 2) Run(StopSavingAtEndOfFrame());
  Run(RequestPopup(Type::BufferUsed));
}

void DiskFullListener::OnActiveSceneChanged() {
  // Once a popup has been requested, the test ends at isFired and the reserve is not tried again.
  if (isFired || DiskUtils::AllocateBufferFile()) return;

  engine::Log::Error("Buffer file cannot allocated on scene change");
  StopSaving();
  Run(RequestPopup(Type::AllocationError));
}

void DiskFullListener::StopSaving() {
  dataManager->ForceDisableLocalSync = true;
  JsonSupport::EnableWrite = false;
}

// The write that is drawing on the reserve right now must still go through.
engine::Routine DiskFullListener::StopSavingAtEndOfFrame() {
  co_await engine::EndOfFrame();
  StopSaving();
}

engine::Routine DiskFullListener::RequestPopup(Type type) {
  // The flag is set before the first wait, so a second request that comes while this one is still
  // waiting ends here.
  if (std::exchange(isFired, true)) co_return;

  // A change of scene saves, and so is a likely moment; between two scenes there is nowhere to show it.
  co_await engine::NextFrame();
  co_await engine::Until([this] {
    return !loadingManager->IsLoading() && engine::Scenes::FindNode(PopupManager::DefaultContainerName);
  });
  popupManager->UpdatePopupCanvas(true);
  popupManager->Show<DiskFullPopup>({.ErrorType = type});
}

}  // namespace quimbrell
