#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Button;
}

namespace quimbrell {

// Two other games of ours, each with a button to its store page. It stays open after a press.
class CrossPromotionPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnOutsideClick() override { Close(); }

 private:
  void OnStart() override;
  // A link that starts with "/" is a page of the backend.
  static void Open(const std::string& link);

  engine::Ref<engine::Button> SimmerquestPlayButton, OventidePlayButton, CloseButton;
  std::string OventideIos, OventideAndroid, SimmerquestIos, SimmerquestAndroid;
};

}  // namespace quimbrell
