/*
 * Turns a place in the popup queue into a cutscene. It reads the name, plays it now or hangs it on
 * the end of the current run, and closes either way.
 */
#include "story/cutscenes/CutsceneQueuePopup.h"

#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneManager.h"

namespace quimbrell {

ENGINE_COMPONENT(CutsceneQueuePopup);

void CutsceneQueuePopup::OnStart() {
  const std::string name = Parameter<std::string>(0);
  // The manager outlives this popup, which hides at once: the wait is its own.
  const engine::Ref<CutsceneManager> manager = cutsceneManager.GetRef();
  if (manager->IsAnyCutsceneRunning()) {
    LogManager::sendLogWarningEvent("Popup başka bir cutscene'in başlaması ile kapandığı için " + name +
                                    " şimdiki cutscene bitince oynatılacak.");
    // Asking right away would be rejected while a cutscene is current, so the request is made on
    // its completion.
    manager->CurrentCutscene()->OnComplete.Then(manager, [manager, name] {
      manager->PlayCutsceneByName(name).Catch(manager, [](std::exception_ptr) {});
    });
  } else {
    manager->PlayCutsceneByName(name).Catch(manager, [](std::exception_ptr) {});
  }
  Close();
}

}  // namespace quimbrell
