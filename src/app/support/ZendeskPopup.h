/*
 * Declares a menu that holds nothing but its four buttons; their references are filled through
 * Fields and wired in OnStart.
 */
#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

// The support menu.
class ZendeskPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Ref<engine::Button> HelpCenterButton;
  engine::Ref<engine::Button> TicketListButton;
  engine::Ref<engine::Button> TicketButton;
  engine::Ref<engine::Button> CloseButton;
};

}  // namespace quimbrell
