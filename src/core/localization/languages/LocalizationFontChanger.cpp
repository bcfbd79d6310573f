#include "core/localization/languages/LocalizationFontChanger.h"

#include "core/extensions/JoxBehaviourExtensions.h"
#include "core/extensions/JoxListExtensions.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/languages/FontHelper.h"
#include "engine/render/Font.h"

namespace quimbrell {

ENGINE_COMPONENT(LocalizationFontChanger);

void LocalizationFontChanger::Fields(engine::Archive& a) { a("MainFont", MainFont); }

void LocalizationFontChanger::Initialize() {
  _defaultFallbackFonts = MainFont->Fallbacks();
  UpdateFontForActiveLanguage();
  _signalBus->Subscribe<LanguageChangedSignal>(
      this, [this](const LanguageChangedSignal& signal) { UpdateFont(signal.ActiveLanguageCode); });
}

void LocalizationFontChanger::Dispose() { _signalBus->Unsubscribe<LanguageChangedSignal>(this); }

// The font is shared, and outlives a restart.
void LocalizationFontChanger::OnDestroy() { MainFont->SetFallbacks(_defaultFallbackFonts); }

void LocalizationFontChanger::UpdateFontForActiveLanguage() {
  UpdateFont(_localizationManager->ActiveLanguage());
}

void LocalizationFontChanger::UpdateFont(const std::string& languageCode) {
  if (!_assetLoader->IsReady()) {
    if (waitForLoader.IsRunning()) return;
    waitForLoader = WaitUntilWithCallback(
        this, [this] { return _assetLoader->IsReady(); }, [this] { UpdateFontForActiveLanguage(); });
    return;
  }

  const FontConfig* config = FontHelper::GetConfig(languageCode);
  if (!config) return MainFont->SetFallbacks(_defaultFallbackFonts);

  _assetLoader->LoadAsset<engine::Font>(
      this, config->BundleName, config->FontAssetName, [this, config](auto font) {
        // The player may have switched on while it loaded.
        if (font && _localizationManager->ActiveLanguage() == config->LanguageCode) AddFallbackFont(font);
      });
}

void LocalizationFontChanger::AddFallbackFont(std::shared_ptr<engine::Font> font) {
  MainFont->SetFallbacks(Concat({std::move(font)}, _defaultFallbackFonts));
}

}  // namespace quimbrell
