/*
 * Binds the dialog manager and the window factory into a container and declares the signals that
 * the manager fires.
 */
#include "story/dialogs/DialogInstaller.h"

#include "story/dialogs/DialogManager.h"
#include "story/dialogs/DialogWindow.h"

namespace quimbrell {

ENGINE_COMPONENT(DialogInstaller);

void DialogInstaller::Install(engine::Container& container) {
  container.Signals().Declare<DialogSignal, SpeechSignal>();
  container.Bind<DialogManager>();
  container.Bind<DialogWindowFactory>();
}

}  // namespace quimbrell
