/*
 * Sets up a container for cutscenes: the signal type is declared next to the manager that fires it
 * and the listener that subscribes to it.
 */
#include "story/cutscenes/CutsceneInstaller.h"

#include "story/cutscenes/CutsceneManager.h"
#include "story/cutscenes/ItemInteractionCutsceneListener.h"

namespace quimbrell {

ENGINE_COMPONENT(CutsceneInstaller);

void CutsceneInstaller::Install(engine::Container& container) {
  container.Signals().Declare<CutsceneSignal>();
  container.Bind<CutsceneManager>();
  container.Bind<ItemInteractionCutsceneListener>();
}

}  // namespace quimbrell
