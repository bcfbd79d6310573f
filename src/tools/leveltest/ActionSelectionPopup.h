#pragma once

#include "core/popups/BasePopup.h"

namespace Match3 {

// Chooses what a tapped square gets: one button a mode, named as the mode with "Button" after it. Swap is
// normal play again.
class ActionSelectionPopup : public quimbrell::BasePopup {
 public:
  void PlayShowAnimation(engine::Action<> callback) override {
    if (callback) callback();
  }
  void PlayHideAnimation(engine::Action<> callback) override {
    if (callback) callback();
  }

 private:
  void OnStart() override;
};

}  // namespace Match3
