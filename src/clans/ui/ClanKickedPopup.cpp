/*
 * Takes the kick notice out of the mailbox as soon as the popup starts, then hands the telling
 * over to a confirmation popup and closes.
 */
#include "clans/ui/ClanKickedPopup.h"

#include "backend/sdk/messages/NimbMessageInfo.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "social/MessageManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanKickedPopup);

void ClanKickedPopup::OnStart() {
  if (!Data->Parameters.empty()) {
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing;
    // the shared pointer inside may be null too.
    if (const auto* message =
            std::any_cast<std::shared_ptr<NimbCore::NimbMessageInfo>>(&Data->Parameters[0])) {
      if (*message) {
        (*message)->ChangeState(NimbCore::MessageState::Deleted);
        messageManager->RemoveMessage(*message, false);
      }
    }
  }
  popupManager->Show<ConfirmationPopup>({.Title = "ui.popup.clan.confirmation.kicked.title",
                                         .Message = "ui.popup.clan.confirmation.kicked.message",
                                         .AcceptText = "ui.popup.clan.confirmation.kicked.ok"});
  Close();
}

}  // namespace quimbrell
