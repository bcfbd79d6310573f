// What the game shows when it cannot go on, for screens that nothing in a script would otherwise bring up.

#include "app/failures/ExceptionPopup.h"
#include "app/failures/RestartPrompt.h"
#include "core/popups/InfoPopup.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/injection/Context.h"
#include "tests/drive/Script.h"

namespace drive {

using namespace engine;

namespace {

// The offer that a lost connection makes at the start.
void PromptRestart(Session& session, const Arguments& a) {
  const quimbrell::RestartPrompt prompt{.title = "ui.popup.confirmation.no.connection.title",
                                        .message = "ui.popup.confirmation.no.connection.definition",
                                        .acceptText = "ui.popup.confirmation.no.connection.tryagain",
                                        .source = "The script"};
  const auto popups = ProjectContext::Get()->Resolve<quimbrell::PopupManager>();
  if (a.Count() == 0) {
    prompt.Offer(*popups);
  } else if (a[0] == "notice") {
    // What the prompt shows where the backend forbids restarts.
    popups->Show<quimbrell::InfoPopup>({.Title = prompt.title, .Message = prompt.message});
  } else {
    throw Error("it takes nothing or notice");
  }
  session.Step();
}

// The popup that an uncaught exception raises, as a player or a member of staff sees it.
void ShowFailure(Session& session, const Arguments& a) {
  const auto popup = Instantiate<quimbrell::ExceptionPopup>("StaticPopups/ExceptionPopup");
  popup->SetError("The script failed on purpose", "in drive::ShowFailure");
  if (a.Count() > 0 && a[0] == "staff") popup->SetStaff();
  session.Step();
}

[[maybe_unused]] const bool added = AddCommands({
    {"restart-prompt [notice]",
     "offers a restart as a lost connection does; notice shows what takes its place where restarts are off",
     PromptRestart},
    {"fail [staff]", "shows the popup of an uncaught exception, as a player or staff sees it", ShowFailure},
});

}  // namespace
}  // namespace drive
