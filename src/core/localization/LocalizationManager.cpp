/*
 * Holds the translation tables by language code and looks keys up in the active one. OnAwake loads
 * a small partial table, so that some texts exist before the manager is ready. InitializeManager
 * then takes the saved language from the data manager, loads its full table and turns to the
 * edition language if that fails. ChangeLanguage loads another language when needed and fires
 * LanguageChangedSignal, to which AddDelegate connects listeners. A lookup resolves the language,
 * finds its table, fills in placeholders and prepares the text for display.
 */
#include "core/localization/LocalizationManager.h"

#include "core/extensions/JoxStringExtensions.h"
#include "core/localization/Translation.h"
#include "core/utils/BaseConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {
namespace {

constexpr char logClass[] = "LocalizationManager";
constexpr char editionLanguage[] = "zh";

// The names between [[ and ]], from left to right. A name holds no closing bracket.
std::vector<std::string> PlaceholderNames(std::string_view text) {
  // The names are copies, since the caller rewrites the text they came from while it goes through
  // them.
  std::vector<std::string> names;
  for (auto open = text.find("[["); open != text.npos; open = text.find("[[")) {
    text.remove_prefix(open + 2);
    // Without a closing bracket the name takes the rest of the text, the test for "]]" fails and
    // the search ends: "[[A]] of [[B" gives only A.
    const std::string_view name = text.substr(0, text.find(']'));
    text.remove_prefix(name.size());
    if (text.starts_with("]]")) names.emplace_back(name);
  }
  return names;
}

std::string CheckLocalizationParameters(const Translation& table, std::string text,
                                        const Replacements& replacements) {
  if (replacements.IsEmpty()) return text;

  for (const std::string& name : PlaceholderNames(text)) {
    const std::string* value = replacements.Find(name);
    if (!value) {
      LogManager::sendLogWarningEvent("ReplacementDict must contain this key -->" + name, LogPriority::LOW,
                                      logClass, "CheckLocalizationParameters");
    }
    // The value is itself looked up as a key, so a replacement can be a translated word; one that
    // is no key goes in as it is. A missing one leaves a gap: "[[A]] coins" becomes " coins".
    text = engine::ReplaceAll(std::move(text), "[[" + name + "]]",
                              value ? table.GetLocalizedString(*value) : "");
  }
  return text;
}

std::string GetLocalizedValue(const Translation* table, const std::string& key,
                              const Replacements& replacements) {
  return table ? CheckLocalizationParameters(*table, table->GetLocalizedString(key), replacements) : "";
}

std::string ForDisplay(std::string text) {
  // Decoding comes first, so that a final line break written as a backslash and an n is cut off
  // too.
  text = ConvertEncodedStringToNormal(std::move(text));
  // If the text is nothing but line breaks, npos + 1 is 0 and all of it is erased.
  text.erase(text.find_last_not_of("\r\n") + 1);
  return text;
}

}  // namespace

std::string LocalizationManager::GetActiveLanguageCode() {
  // The stored preference is overwritten before it is read, so a player's choice comes back
  // through LoadData and not from here.
  engine::Preferences::SetString(BaseConstants::PLAYERPREF_LANGUAGE, editionLanguage);
  return engine::Preferences::GetString(BaseConstants::PLAYERPREF_LANGUAGE);
}

std::shared_ptr<LanguageCollection> LocalizationManager::GetLanguageCollection() {
  return engine::Assets::Load<LanguageCollection>("PartialTranslations/Languages");
}

void LocalizationManager::OnAwake() {
  _languageCollection = GetLanguageCollection();
  const std::string code = GetActiveLanguageCode();
  havePartialSupport = LoadPartialTranslation(code);
  if (havePartialSupport) _activeLanguage = code;
}

bool LocalizationManager::CanInitialize() const {
  // LoadData reads the saved language from the data manager, which must be ready by then.
  return BaseManager::CanInitialize() && _dataManager->IsReady();
}

engine::Routine LocalizationManager::InitializeManager() {
  LoadData();
  LoadTranslation(ActiveLanguage());
  // The table arrives through a callback, so only after this wait can its absence be told.
  co_await WaitForAssets();
  // Without its table a language would show every key: the start language stands in, or at least its
  // built-in table does.
  if (!IsTranslationLoadedForLanguage(ActiveLanguage(), false) && ActiveLanguage() != editionLanguage) {
    LogManager::sendLogErrorEvent("The translation of " + ActiveLanguage() + " is missing", LogPriority::HIGH,
                                  logClass, "InitializeManager");
    _activeLanguage = editionLanguage;
    // The partial table does not count here, so the full one is requested even if OnAwake has
    // loaded the small one.
    if (!IsTranslationLoadedForLanguage(editionLanguage, false)) LoadTranslation(editionLanguage);
    co_await WaitForAssets();
  }

  const Translation* table = FindTable(ActiveLanguage());
  LogManager::sendLogEvent(fmt::format("{} language activated --> Total Key: {}", ActiveLanguage(),
                                       table ? table->KeyValueList.size() : 0),
                           LogPriority::LOW, logClass, "InitializeManager");
  // Ready comes before the signal, because labels that refresh on it ask IsReady first.
  SetManagerReady();

  // The fonts and the first screens have followed the start language so far.
  if (ActiveLanguage() != editionLanguage) _signalBus->Fire(LanguageChangedSignal{ActiveLanguage()});
}

// A code that the game does not have is passed over for the start language.
void LocalizationManager::LoadData() {
  const auto appInfo = _dataManager->GetData<NimbAppInfoData>();
  if (!appInfo || appInfo->Language.empty()) return;
  if (GetLanguage(appInfo->Language, false)) {
    _activeLanguage = appInfo->Language;
  } else {
    LogManager::sendLogErrorEvent("The saved language " + appInfo->Language + " is unknown",
                                  LogPriority::HIGH, logClass, "LoadData");
  }
}

void LocalizationManager::SaveData(bool isImmediate) {
  const auto appInfo = _dataManager->IsReady() ? _dataManager->GetData<NimbAppInfoData>() : nullptr;
  if (!appInfo) return;

  appInfo->Language = ActiveLanguage();
  engine::Preferences::SetString(BaseConstants::PLAYERPREF_LANGUAGE, ActiveLanguage());
  _dataManager->SetData(appInfo, isImmediate);
  LogManager::sendLogEvent("NimbData Saved For LocalizationManager", LogPriority::LOW, logClass,
                           "SaveNimbData");
}

std::string LocalizationManager::GetLocalizedString(const std::string& key,
                                                    const Replacements& replacementList) const {
  const std::string value = GetLocalizedValue(GetTranslation(ActiveLanguage()), key, replacementList);
  // The value is empty when there is no table or the text itself is empty; either way the key is
  // shown.
  return ForDisplay(value.empty() ? key : value);
}

std::map<std::string, std::string> LocalizationManager::GetLocalizedStrings(
    const std::string& key, const Replacements& replacements) const {
  std::map<std::string, std::string> texts;
  for (const auto& [code, table] : _translationDict) {
    // The table answers an unknown key with the key itself, so such a language is left out, as is
    // one whose text equals its key.
    if (table->GetLocalizedString(key) == key) continue;
    texts[code] = ForDisplay(GetLocalizedValue(table.get(), key, replacements));
  }
  return texts;
}

std::vector<std::string> LocalizationManager::GetLocalizationKeysWithPrefix(std::string_view prefix) const {
  const Translation* table = GetTranslation(ActiveLanguage());
  return table ? table->GetKeysWithPrefix(prefix) : std::vector<std::string>();
}

std::string LocalizationManager::ActiveLanguage() const {
  return _activeLanguage.empty() ? editionLanguage : _activeLanguage;
}

void LocalizationManager::SetActiveLanguage(std::string languageCode) {
  _activeLanguage = std::move(languageCode);
  SaveData(false);
}

void LocalizationManager::ChangeLanguage(const std::string& languageCode) {
  // SwitchTo takes its own copy of the code, because the routine can go on after the caller's
  // string is gone.
  if (languageCode != ActiveLanguage()) Run(SwitchTo(languageCode));
}

// A language whose table does not load is not switched to.
engine::Routine LocalizationManager::SwitchTo(std::string languageCode) {
  if (!GetLanguage(languageCode, false)) co_return;
  if (!IsTranslationLoadedForLanguage(languageCode, false)) LoadTranslation(languageCode);
  co_await WaitForAssets();
  if (!IsTranslationLoadedForLanguage(languageCode, false)) co_return;
  // The language changes before the signal goes out, since listeners that refresh on it look their
  // texts up in the active language.
  SetActiveLanguage(languageCode);
  _signalBus->Fire(LanguageChangedSignal{ActiveLanguage()});
}

void LocalizationManager::AddDelegate(ISubscriber* subscriber) {
  // ISubscriber is a virtual base, so a static_cast cannot lead back to the listener; subscribers
  // of other kinds are ignored.
  auto* listener = dynamic_cast<ILocalizationSubscriber*>(subscriber);
  if (!listener) return;
  // The callback holds a bare pointer, so the subscription must not outlast the listener.
  _signalBus->Subscribe<LanguageChangedSignal>(
      listener->SubscriptionOwner(), std::bind_front(&ILocalizationSubscriber::LanguageChanged, listener));
}

void LocalizationManager::RemoveDelegate(ISubscriber* subscriber) {
  if (!_signalBus || !dynamic_cast<ILocalizationSubscriber*>(subscriber)) return;
  _signalBus->Unsubscribe<LanguageChangedSignal>(subscriber->SubscriptionOwner());
}

std::span<const Language> LocalizationManager::GetLanguages() const {
  if (!_languageCollection) return {};
  return _languageCollection->LanguageList;
}

std::vector<std::string> LocalizationManager::GetLanguageCodes() const {
  std::vector<std::string> codes;
  for (const Language& language : GetLanguages()) codes.push_back(language.LanguageCode);
  return codes;
}

const Language* LocalizationManager::GetLanguage(std::string_view languageCode, bool fallbackDefault) const {
  if (!_languageCollection) return nullptr;
  const Language* language = _languageCollection->Find(languageCode);
  // With the fallback, an unknown code gives the "en" entry, or null if the collection lacks that
  // too.
  return language || !fallbackDefault ? language : _languageCollection->Find(DefaultLanguageCode);
}

std::string LocalizationManager::GetLanguageName(std::string_view languageCode) const {
  const Language* language = GetLanguage(languageCode, false);
  return language ? language->Name : "";
}

// The table belongs to _translationDict, so use the pointer only until LoadTranslation may have
// put another in its place.
const Translation* LocalizationManager::FindTable(std::string_view languageCode) const {
  const auto found = _translationDict.find(languageCode);
  return found == _translationDict.end() ? nullptr : found->second.get();
}

const Translation* LocalizationManager::GetTranslation(std::string_view languageCode) const {
  const Language* language = GetLanguage(languageCode, true);
  // The fallback covers codes missing from the collection. A listed language without a table gives
  // null, not the default language's table.
  return language ? FindTable(language->LanguageCode) : nullptr;
}

bool LocalizationManager::IsTranslationLoadedForLanguage(std::string_view languageCode,
                                                         bool includePartial) const {
  const Translation* table = GetLanguage(languageCode, false) ? FindTable(languageCode) : nullptr;
  return table && (includePartial || !table->IsPartialTranslation);
}

bool LocalizationManager::LoadPartialTranslation(const std::string& languageCode) {
  // Any table counts, even a full one, which a partial one must not replace.
  if (FindTable(languageCode)) return true;
  if (GetLanguages().empty()) return false;

  const auto table =
      engine::Assets::Find<Translation>("PartialTranslations/PartialTranslation-" + languageCode);
  if (!table || table->KeyValueList.empty()) return false;
  // The mark keeps InitializeManager and SwitchTo from taking this table for a full one.
  table->IsPartialTranslation = true;
  _translationDict[languageCode] = table;
  return true;
}

bool LocalizationManager::LoadAllPartialTranslations() {
  bool isAnyLoaded = false;
  for (const Language& language : GetLanguages())
    isAnyLoaded |= LoadPartialTranslation(language.LanguageCode);
  return isAnyLoaded;
}

void LocalizationManager::LoadTranslation(const std::string& languageCode) {
  ReadCollection<Translation>("Translation-" + languageCode, [this, languageCode](auto table) {
    const auto report = [](const char* message) {
      LogManager::sendLogErrorEvent(message, LogPriority::HIGH, logClass, "LoadTranslation");
    };
    const Translation* loaded = FindTable(languageCode);
    // A duplicate is only reported: the new table still replaces the old one if it has texts. A
    // partial table is replaced without a report.
    if (loaded && !loaded->IsPartialTranslation) report("Duplicate translation read");
    // A table without a text, as a bundle that lacks it gives, is as good as none.
    if (!table || table->KeyValueList.empty()) return report("Translation is null");
    _translationDict[languageCode] = std::move(table);
  });
}

}  // namespace quimbrell
