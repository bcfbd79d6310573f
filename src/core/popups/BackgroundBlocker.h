#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace quimbrell {

class PopupManager;

// Dims the screen behind the current popup, and passes the presses on it to that popup.
class BackgroundBlocker : public engine::Component, public engine::PressHandler {
 public:
  static constexpr float DefaultBlockerAlpha = 140;  // of 255

  void Fields(engine::Archive& a) override;
  void OnPointerDown(const engine::PointerEvent& event) override;

  void Init(engine::Ref<PopupManager> popupManager) { _popupManager = popupManager; }
  // An invisible blocker also lets touches through.
  void SetInvisible();
  void SetVisible();
  bool IsVisible() const;

 private:
  engine::Ref<engine::Image> Blocker;
  engine::Ref<PopupManager> _popupManager;
};

}  // namespace quimbrell
