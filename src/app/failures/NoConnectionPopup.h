#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

// Says that the backend or a download is out of reach. Its request's callback runs when it closes.
class NoConnectionPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

  // Directly after Show. With `closeGame` it cannot be dismissed, and its button quits.
  void Init(bool closeGame) { _closeGame = closeGame; }

  void OnEscapePressed() override { OnOutsideClick(); }
  void OnOutsideClick() override;
  void OnClose() override;

 private:
  void OnStart() override;

  engine::Ref<engine::Button> OkButton;
  engine::Ref<engine::Button> QuitButton;
  bool _closeGame = false;
};

}  // namespace quimbrell
