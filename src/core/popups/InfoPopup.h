#pragma once

#include "core/popups/MessagePopup.h"

namespace quimbrell {

// The texts are translation keys.
struct InfoPopupData : PopupData {
  std::string Title;
  std::string Message;
  Replacements MessageReplacementList;
  bool ShowCrossButton = false;
  bool BackActive = false;  // the back key closes it
};

// A message that needs no answer.
class InfoPopup : public PopupOf<InfoPopupData, MessagePopup> {
 public:
  void OnEscapePressed() override;

 private:
  void OnStart() override;
};

}  // namespace quimbrell
