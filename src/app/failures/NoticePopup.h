#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

// A message with one button, which does what a click outside it does.
class NoticePopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnOutsideClick() override { Close(); }

 protected:
  void OnStart() override;

  engine::Ref<engine::Button> OkButton;
};

// A sign-in did not go through.
class ConnectionFailPopup : public NoticePopup {};

}  // namespace quimbrell
