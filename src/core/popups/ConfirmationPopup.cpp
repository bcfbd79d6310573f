/*
 * Fills the popup from its request in OnStart, choosing between two button layouts, and wires the
 * buttons of the chosen one so that each closes the popup and then gives its answer.
 */
#include "core/popups/ConfirmationPopup.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/ui/Button.h"

namespace quimbrell {

ENGINE_COMPONENT(ConfirmationPopup);

void ConfirmationPopup::Fields(engine::Archive& a) {
  // The base binds the title, message and corner fields that ShowMessage uses.
  MessagePopup::Fields(a);
  a("OneButtonModeRoot", OneButtonModeRoot);
  a("OneButtonModeAccept", OneButtonModeAccept);
  a("OneButtonModeAcceptLabel", OneButtonModeAcceptLabel);
  a("TwoButtonModeRoot", TwoButtonModeRoot);
  a("TwoButtonModeAccept", TwoButtonModeAccept);
  a("TwoButtonModeAcceptLabel", TwoButtonModeAcceptLabel);
  a("TwoButtonModeDecline", TwoButtonModeDecline);
  a("TwoButtonModeDeclineLabel", TwoButtonModeDeclineLabel);
}

void ConfirmationPopup::OnStart() {
  const ConfirmationPopupData& request = Request();
  ShowMessage(request.Title, request.Message, request.MessageReplacementList, request.ShowCrossButton);

  // Both parts are needed: a DeclineText without a DeclineCallback gives the layout with one
  // button, where only the accept text and action are used.
  const bool canDecline = !request.DeclineText.empty() && request.DeclineCallback;
  OneButtonModeRoot->SetActive(!canDecline);
  TwoButtonModeRoot->SetActive(canDecline);
  if (canDecline) {
    Offer(TwoButtonModeAccept, TwoButtonModeAcceptLabel, request.AcceptText, request.AcceptCallback);
    Offer(TwoButtonModeDecline, TwoButtonModeDeclineLabel, request.DeclineText, request.DeclineCallback);
  } else {
    Offer(OneButtonModeAccept, OneButtonModeAcceptLabel, request.AcceptText, request.AcceptCallback);
  }
}

void ConfirmationPopup::Offer(engine::Ref<engine::Button> button, engine::Ref<LocalizedLabelUI> label,
                              const std::string& key, engine::Action<> answer) {
  label->SetLocalizationTextKey(key);
  // The handler keeps its own copy of the action. An empty one is allowed for accepting, and the
  // button then just closes the popup.
  OnTap(button, [this, answer = std::move(answer)] {
    Close();
    if (answer) answer();
  });
}

}  // namespace quimbrell
