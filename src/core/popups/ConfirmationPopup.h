#pragma once

#include "core/popups/MessagePopup.h"

namespace quimbrell {

// The texts are translation keys. There is a decline button only if it has both a text and an action.
struct ConfirmationPopupData : PopupData {
  std::string Title;
  std::string Message;
  Replacements MessageReplacementList;
  engine::Action<> AcceptCallback;
  std::string AcceptText;
  engine::Action<> DeclineCallback;
  std::string DeclineText;
  bool ShowCrossButton = false;  // it closes without answering
};

// A question with one or two answers. The back key does not answer it.
class ConfirmationPopup : public PopupOf<ConfirmationPopupData, MessagePopup> {
 public:
  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override {}

 private:
  void OnStart() override;
  void Offer(engine::Ref<engine::Button> button, engine::Ref<LocalizedLabelUI> label, const std::string& key,
             engine::Action<> answer);

  engine::Ref<engine::Node> OneButtonModeRoot;
  engine::Ref<engine::Button> OneButtonModeAccept;
  engine::Ref<LocalizedLabelUI> OneButtonModeAcceptLabel;

  engine::Ref<engine::Node> TwoButtonModeRoot;
  engine::Ref<engine::Button> TwoButtonModeAccept;
  engine::Ref<LocalizedLabelUI> TwoButtonModeAcceptLabel;
  engine::Ref<engine::Button> TwoButtonModeDecline;
  engine::Ref<LocalizedLabelUI> TwoButtonModeDeclineLabel;
};

}  // namespace quimbrell
