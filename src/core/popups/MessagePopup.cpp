/*
 * Binds and fills the parts that the standard popups share, and wires the cross to Close.
 */
#include "core/popups/MessagePopup.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/ui/Button.h"

namespace quimbrell {

// A subclass with fields of its own must call this from its override, or these references stay
// unbound.
void MessagePopup::Fields(engine::Archive& a) {
  a("TitleLabel", TitleLabel);
  a("InformationLabel", InformationLabel);
  a("UpRightCorner", UpRightCorner);
  a("CloseButton", CloseButton);
}

// Meant to be called once per popup, from OnStart, as each call subscribes another handler to the
// cross.
void MessagePopup::ShowMessage(const std::string& title, const std::string& message,
                               const Replacements& replacements, bool showCrossButton) {
  TitleLabel->SetLocalizationTextKey(title);
  InformationLabel->SetLocalizationTextKey(message, replacements);
  UpRightCorner->SetActive(!showCrossButton);
  CloseButton->node->SetActive(showCrossButton);
  OnTap(CloseButton, &MessagePopup::Close);
}

}  // namespace quimbrell
