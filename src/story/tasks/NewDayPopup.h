#pragma once

#include <functional>

#include "core/popups/BasePopup.h"

namespace quimbrell {

// The card of a new day, at the end of the café's time skip. Its continuation runs on the first frame on
// which it is no longer open, however it closed.
class NewDayPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void Init(std::function<void()> continuation);

  engine::Ref<engine::Button> CloseButton, GoButton;

 private:
  void OnStart() override;
};

}  // namespace quimbrell
