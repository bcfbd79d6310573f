/*
 * Declares the button for one language: the language is given from outside, two labels and an icon
 * show whether it is active, and injected managers do the switching and downloading.
 */
#pragma once

#include "core/localization/Language.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Label;
class SignalBus;
}  // namespace engine

namespace NimbCore {
class ConnectionManager;
}

namespace quimbrell {

class IAssetLoader;
class LocalizationManager;
class PopupManager;

// Switches to its language, after downloading that language's font if need be.
class LanguageButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Only stores the language. Given before OnStart, it is drawn there; a later one is not seen
  // until the next Refresh.
  void SetLanguage(Language language) { _language = std::move(language); }
  void Refresh();

 private:
  void OnStart() override;
  void OnButtonClicked();
  void FetchFontAndSwitch(const std::string& bundle);

  engine::Inject<engine::SignalBus> _signalBus;
  engine::Inject<LocalizationManager> _localizationManager;
  engine::Inject<NimbCore::ConnectionManager> _connectionManager;
  engine::Inject<PopupManager> _popupManager;
  engine::Inject<IAssetLoader> _assetLoader;

  // Of the two labels one is visible at a time, and the icon goes with this one.
  engine::Ref<engine::Label> SelectedText;
  engine::Ref<engine::Label> UnselectedText;
  engine::Ref<engine::Node> SelectedIcon;
  engine::Ref<engine::Button> _button;
  Language _language;
};

}  // namespace quimbrell
