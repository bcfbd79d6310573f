#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Button;
class Image;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class LocalizationManager;
class PopupManager;

// A viewfinder over the café: the player takes a picture, which carries the game's logo, and shares it or
// goes back to take another.
class SharePhoto : public engine::Component {
 public:
  // While one is open only it answers the back key.
  static inline bool IsOpen = false;

  void Fields(engine::Archive& a) override;

  void SetShareKeys(std::string subjectKey, std::string textKey);
  // Called with whether the share sheet was opened, as the panel closes.
  void SetCallback(engine::Action<bool> callback) { _shareCallback = std::move(callback); }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void ShowViewfinder(bool shown);
  void TakeScreenshot();
  engine::Routine Capture();
  void Share();
  void Cancel();
  void Close();

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<LocalizationManager> localizationManager;

  engine::Ref<engine::Node> Frame;
  engine::Ref<engine::Button> TakaScreenshotButton;
  engine::Ref<engine::Button> ShareButton;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> CancelButton;
  engine::Ref<engine::Node> FinalAction;
  engine::Ref<engine::Image> Logo;
  engine::Ref<engine::Image> CancelBackground;
  engine::Ref<engine::Image> Screenshot;

  std::string _subjectKey;
  std::string _textKey;
  engine::Action<bool> _shareCallback;
  bool _isShared = false;
  bool _isClosed = false;
};

}  // namespace quimbrell
