/*
 * Turns a failed club call into a popup. Handle first sorts by status: 599 and 401 lead to the
 * connection popup, whose action closes the club screens, and everything else goes through
 * MessageKey to a text key. MessageKey looks the backend's code up in the table that
 * ClanApiResponses builds, and the entry decides whether its own text or the default one is shown.
 */
#include "clans/manager/ClanErrorHandler.h"

#include "app/failures/NoConnectionPopup.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "tools/CheatManager.h"

namespace quimbrell {

// Used here only as template arguments for the popup manager.
class ClanEditPopup;
class ClanEmblemEditPopup;
class ClanEnterPopup;
class ClanPeakPopup;
class ClanPopup;
class ClanJoinPopup;

// For "forbidden", which is hidden, this gives "clan-error-default", or "clan-error-forbidden"
// when forced.
std::string ClanApiErrorCode::GetTranslationKey(bool forceShow) const {
  return VisibleToUser || forceShow ? "clan-error-" + Code : "clan-error-default";
}

// Built on the first call and shared afterwards, so the returned reference stays valid for
// callers.
const std::map<std::string, ClanApiErrorCode>& ClanApiResponses::Errors() {
  static const std::map<std::string, ClanApiErrorCode> errors = [] {
    const std::vector<ClanApiErrorCode> codes = {
        {"clan-is-full", 1, true},
        {"not-meet-requirements", 2, true},
        {"bad-words", 3, true},
        {"no-request-found", 5, true},
        {"must-send-request", 6, true},
        {"invalid-user-id", 7, false},
        {"invalid-clan-id", 8, false},
        {"already-have-clan", 9, true},
        {"already-have-invitation", 10, false},
        {"already-have-request", 11, false},
        {"not-member", 12, true},
        {"forbidden", 13, false},
        {"too-many-clan-change", 1, true},
        {"app-not-exist", 100, false},
        {"route-not-found", 101, false},
        {"bad-request", 102, false},
        {"malformed-request-body", 103, false},
        {"unknown", 104, false},
    };
    std::map<std::string, ClanApiErrorCode> byCode;
    // The string code is the key, so entries may share a number; emplace would keep the first of
    // two equal codes.
    for (const auto& code : codes) byCode.emplace(code.Code, code);
    return byCode;
  }();
  return errors;
}

// No error data, no code in it and a code outside the table all end in the default key. Someone
// who can cheat sees the specific key even for hidden codes.
std::string ClanErrorHandler::MessageKey(const NimbCore::ApiException& error) const {
  if (!error.ErrorData || !error.ErrorData->code) return "clan-error-default";
  const auto& errors = ClanApiResponses::Errors();
  const auto found = errors.find(*error.ErrorData->code);
  if (found == errors.end()) return "clan-error-default";
  return found->second.GetTranslationKey(cheatManager && cheatManager->CanCheat());
}

void ClanErrorHandler::Handle(const NimbCore::ApiException& error) {
  if (error.ErrorCode == 599 || error.ErrorCode == 401) {
    // The screens close through the popup's action, not here; the guard ties that action to this
    // handler's lifetime.
    popupManager->Show<NoConnectionPopup>(
        engine::Action<>(engine::Guard(lifetime, [this] { CloseAllClanPopups(); })));
    return;
  }
  popupManager->Show<ConfirmationPopup>({
      .Title = "clan-error-popup-title",
      .Message = MessageKey(error),
      .AcceptText = "clan-error-popup-ok",
  });
}

// A new club popup has to be added to this list, or it stays open after a lost connection.
void ClanErrorHandler::CloseAllClanPopups() {
  const auto hide = [this]<class Popup>(std::type_identity<Popup>) {
    if (popupManager->IsOpen<Popup>()) popupManager->Hide<Popup>();
  };
  hide(std::type_identity<ClanEditPopup>());
  hide(std::type_identity<ClanEmblemEditPopup>());
  hide(std::type_identity<ClanEnterPopup>());
  hide(std::type_identity<ClanPeakPopup>());
  hide(std::type_identity<ClanPopup>());
  hide(std::type_identity<ClanJoinPopup>());
}

}  // namespace quimbrell
