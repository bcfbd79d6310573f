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
  engine::Font::Lacking().Subscribe(this, &LocalizationFontChanger::LoadFontForNames);
}

void LocalizationFontChanger::Dispose() {
  _signalBus->Unsubscribe<LanguageChangedSignal>(this);
  engine::Font::Lacking().Unsubscribe(this);
}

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
  if (!config) return MainFont->SetFallbacks(Concat(_defaultFallbackFonts, FontsForNames()));

  _assetLoader->LoadAsset<engine::Font>(
      this, config->BundleName, config->FontAssetName, [this, config](auto font) {
        // The player may have switched on while it loaded.
        if (font && _localizationManager->ActiveLanguage() == config->LanguageCode) AddFallbackFont(font);
      });
}

void LocalizationFontChanger::AddFallbackFont(std::shared_ptr<engine::Font> font) {
  MainFont->SetFallbacks(Concat({std::move(font)}, _defaultFallbackFonts));
}

// A language without a font of its own still shows the names that players write in Chinese. That font is
// read only once a text lacks a character, and only if it was downloaded already: until then such a name
// shows what the main font has. Nothing else waits for it.
void LocalizationFontChanger::LoadFontForNames() {
  const FontConfig* chinese = FontHelper::GetConfig(NamesLanguage);
  if (_fontForNames || _isLoadingFontForNames || !_assetLoader->IsReady() ||
      FontHelper::GetConfig(_localizationManager->ActiveLanguage()) ||
      !_assetLoader->IsBundleCached(chinese->BundleName)) {
    return;
  }
  _isLoadingFontForNames = true;
  _assetLoader->LoadAsset<engine::Font>(this, chinese->BundleName, chinese->FontAssetName, [this](auto font) {
    _isLoadingFontForNames = false;
    _fontForNames = std::move(font);
    if (_fontForNames && !FontHelper::GetConfig(_localizationManager->ActiveLanguage())) {
      MainFont->SetFallbacks(Concat(_defaultFallbackFonts, FontsForNames()));
    }
  });
}

std::vector<std::shared_ptr<engine::Font>> LocalizationFontChanger::FontsForNames() const {
  if (!_fontForNames) return {};
  return {_fontForNames};
}

}  // namespace quimbrell
