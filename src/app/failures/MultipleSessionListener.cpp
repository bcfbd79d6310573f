/*
 * Sets both sync switches before showing a popup whose button and outside click quit the game, so
 * that this session's state is not synced meanwhile.
 */
#include "app/failures/MultipleSessionListener.h"

#include "app/QuitHelper.h"
#include "core/popups/PopupManager.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(MultipleSessionPopup);

void MultipleSessionPopup::OnOutsideClick() { QuitHelper::QuitGame("MultipleSessionPopup"); }

void MultipleSessionListener::OnMultipleSession() {
  dataManager->ForceDisableLocalSync = dataManager->ForceDisableCloudSync = true;
  popupManager->Show<MultipleSessionPopup>();
}

}  // namespace quimbrell
