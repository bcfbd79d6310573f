/*
 * Routes the menu's buttons: the help center and the request list are shown by the host's support
 * desk, while a new ticket is written in the game's own popup.
 */
#include "app/support/ZendeskPopup.h"

#include "app/support/ZendeskTicketPopup.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "host/SupportDesk.h"

namespace quimbrell {

ENGINE_COMPONENT(ZendeskPopup);

void ZendeskPopup::Fields(engine::Archive& a) {
  a("HelpCenterButton", HelpCenterButton);
  a("TicketListButton", TicketListButton);
  a("TicketButton", TicketButton);
  a("CloseButton", CloseButton);
}

void ZendeskPopup::OnStart() {
  // Neither this handler nor the next two close the menu; only the close button does.
  OnTap(HelpCenterButton, [] { host::SupportDesk::Get().ShowHelpCenter(); });
  OnTap(TicketListButton, [] { host::SupportDesk::Get().ShowRequestList(); });
  OnTap(TicketButton, [this] { popupManager->Show<ZendeskTicketPopup>(); });
  OnTap(CloseButton, &ZendeskPopup::Close);
}

}  // namespace quimbrell
