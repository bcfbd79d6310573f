#pragma once

#include "engine/injection/Container.h"

namespace engine {
class Font;
}

namespace quimbrell {

class IAssetLoader;
class LocalizationManager;

// Keeps the active language's font at the head of the main font's fallbacks. Labels follow by themselves.
class LocalizationFontChanger : public engine::Component,
                                public engine::IInitializable,
                                public engine::IDisposable {
 public:
  void Fields(engine::Archive& a) override;
  void Initialize() override;
  void Dispose() override;

  void UpdateFont(const std::string& languageCode);
  void UpdateFontForActiveLanguage();

 private:
  void OnDestroy() override;
  void AddFallbackFont(std::shared_ptr<engine::Font> font);
  void LoadFontForNames();
  std::vector<std::shared_ptr<engine::Font>> FontsForNames() const;

  // Whose font covers what players type.
  static constexpr std::string_view NamesLanguage = "zh";

  engine::Inject<LocalizationManager> _localizationManager;
  engine::Inject<IAssetLoader> _assetLoader;
  engine::Inject<engine::SignalBus> _signalBus;
  std::shared_ptr<engine::Font> MainFont;
  std::vector<std::shared_ptr<engine::Font>> _defaultFallbackFonts;
  engine::RoutineHandle waitForLoader;
  std::shared_ptr<engine::Font> _fontForNames;
  bool _isLoadingFontForNames = false;
};

}  // namespace quimbrell
