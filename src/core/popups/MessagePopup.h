#pragma once

#include "core/localization/Replacements.h"
#include "core/popups/BasePopup.h"

namespace quimbrell {

class LocalizedLabelUI;

// What the two standard popups share: a title, a message, and either a cross or a plain corner.
class MessagePopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

 protected:
  void ShowMessage(const std::string& title, const std::string& message, const Replacements& replacements,
                   bool showCrossButton);

 private:
  engine::Ref<LocalizedLabelUI> TitleLabel;
  engine::Ref<LocalizedLabelUI> InformationLabel;
  engine::Ref<engine::Node> UpRightCorner;
  engine::Ref<engine::Button> CloseButton;
};

}  // namespace quimbrell
