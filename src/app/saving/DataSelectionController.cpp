/*
 * Holds back two kinds of prompt, the choice between two saves and the restart after a user id
 * conflict, until the game can show them. Each goes through WhenQuiet, which waits as a routine on
 * IsQuiet and then shows the popup once. Callers therefore return before the player has seen
 * anything, and the choice comes back later through the callback.
 */
#include "app/saving/DataSelectionController.h"

#include "app/SceneFlow.h"
#include "app/failures/RestartPrompt.h"
#include "app/saving/DataSelectionPopup.h"
#include "backend/sdk/NimbManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"

namespace quimbrell {

void DataSelectionController::Initialize() {
  signalBus->Subscribe<NimbCore::AppUserIdConflictSignal>(this,
                                                          &DataSelectionController::OnAppUserIdConflict);
}

void DataSelectionController::DataSelection(SectionMap currentData, SectionMap cloudData,
                                            engine::Action<bool> result) {
  LoadDataSelectionPopupData request{.dataLocal = std::move(currentData),
                                     .dataRemote = std::move(cloudData),
                                     .chooseFunction = std::move(result)};
  // The routine outlives this call, so the lambda owns the request, with both saves and the
  // callback moved into it.
  Run(WhenQuiet([this, request = std::move(request)] { popupManager->Show<DataSelectionPopup>(request); }));
}

void DataSelectionController::OnAppUserIdConflict(const NimbCore::AppUserIdConflictSignal& signal) {
  // Logged at once, even if the prompt has to wait for a long time.
  LogManager::sendLogErrorEvent(
      fmt::format("OnAppUidConflict. New Id: {}, Old Id: {}", signal.NewUserId, signal.OldUserId));

  const RestartPrompt prompt{.title = "ui.popup.confirmation.appuid.conflict.restart.title",
                             .message = "ui.popup.confirmation.appuid.conflict.restart.definition",
                             .acceptText = "ui.popup.confirmation.appuid.conflict.button.ok",
                             .source = "DataSelectionController.OnAppUserIdConflict"};
  Run(WhenQuiet([this, prompt] { prompt.Show(*popupManager, *nimbManager); }));
}

engine::Routine DataSelectionController::WhenQuiet(engine::Action<> prompt) {
  co_await engine::Until([this] { return IsQuiet(); });
  prompt();
}

bool DataSelectionController::IsQuiet() const {
  const std::string& scene = engine::Scenes::Active().Name();
  // All three must hold at the same moment. In the main scene with "Cutscene" still locked, for
  // instance, the prompt goes on waiting until that key is released.
  return popupManager->IsReady() && _locks.IsOpen() &&
         (scene == SceneNames::Preloader || scene == SceneNames::Main);
}

}  // namespace quimbrell
