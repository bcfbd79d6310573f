#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

// Holds the screen while a club request runs. Whoever shows it hides it in both answers of that request; the
// back key does not close it.
class ClanLoadPopup : public BasePopup {
 public:
  void OnEscapePressed() override {}
  // It comes and goes at once.
  void PlayShowAnimation(engine::Action<> callback) override {
    if (callback) callback();
  }
  void PlayHideAnimation(engine::Action<> callback) override {
    if (callback) callback();
  }

  static void Show(PopupManager& popups);
  static void Hide(PopupManager& popups);
};

}  // namespace quimbrell
