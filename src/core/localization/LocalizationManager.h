#pragma once

#include "core/localization/ILocalizationSubscriber.h"
#include "core/localization/Language.h"
#include "core/localization/Replacements.h"
#include "core/managers/BaseManager.h"

namespace quimbrell {

class DataManager;
class Translation;

// Translates keys into the active language. Until it is ready it has only the small built-in table of the
// start language; the full tables are catalogues.
class LocalizationManager : public BaseManager {
 public:
  static constexpr char DefaultLanguageCode[] = "en";

  // The language that the game starts in, which in this edition is always Simplified Chinese.
  static std::string GetActiveLanguageCode();
  static std::shared_ptr<LanguageCollection> GetLanguageCollection();

  // A key without a text comes back as it is.
  std::string GetLocalizedString(const std::string& key, const Replacements& replacementList = {}) const;
  // By language code, from every loaded table that has the key.
  std::map<std::string, std::string> GetLocalizedStrings(const std::string& key,
                                                         const Replacements& replacements = {}) const;
  std::vector<std::string> GetLocalizationKeysWithPrefix(std::string_view prefix) const;

  std::string ActiveLanguage() const;
  void SetActiveLanguage(std::string languageCode);  // saves it, but tells nobody
  // Loads the language's table if need be, then switches and fires LanguageChangedSignal.
  void ChangeLanguage(const std::string& languageCode);
  void AddDelegate(ISubscriber* subscriber);
  void RemoveDelegate(ISubscriber* subscriber);

  std::span<const Language> GetLanguages() const;
  std::vector<std::string> GetLanguageCodes() const;
  const Language* GetLanguage(std::string_view languageCode, bool fallbackDefault) const;
  std::string GetLanguageName(std::string_view languageCode) const;  // empty for an unknown one

  const Translation* GetTranslation(std::string_view languageCode) const;
  bool IsTranslationLoadedForLanguage(std::string_view languageCode, bool includePartial) const;
  bool LoadPartialTranslation(const std::string& languageCode);
  bool LoadAllPartialTranslations();
  bool HavePartialSupport() const { return havePartialSupport; }

 private:
  void OnAwake() override;
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  const Translation* FindTable(std::string_view languageCode) const;
  void LoadTranslation(const std::string& languageCode);
  engine::Routine SwitchTo(std::string languageCode);

  engine::Inject<engine::SignalBus> _signalBus;
  engine::Inject<DataManager> _dataManager;
  std::shared_ptr<LanguageCollection> _languageCollection;
  std::map<std::string, std::shared_ptr<Translation>, std::less<>> _translationDict;
  std::string _activeLanguage;
  bool havePartialSupport = false;
};

}  // namespace quimbrell
