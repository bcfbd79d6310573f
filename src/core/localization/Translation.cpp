#include "core/localization/Translation.h"

namespace quimbrell {

ENGINE_ASSET(Translation);

void Translation::Fields(engine::Archive& a) {
  a("LanguageCode", LanguageCode);
  a("KeyValueList", KeyValueList);
}

void Translation::OnLoaded() {
  _keyValueDict.clear();
  _keyValueDict.reserve(KeyValueList.size());
  for (const auto& [key, value] : KeyValueList) {
    if (key.empty()) {
      engine::Log::Error("Translation --> key is null or empty");
    } else if (!_keyValueDict.emplace(key, value).second) {
      engine::Log::Error("Translation --> Same Key -->" + key + "  LanguageId-->" + LanguageCode);
    }
  }
}

std::string Translation::GetLocalizedString(const std::string& key) const {
  const auto found = _keyValueDict.find(key);
  return found == _keyValueDict.end() ? key : found->second;
}

std::vector<std::string> Translation::GetKeysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const KeyValueStringString& entry : KeyValueList) {
    if (!entry.Key.empty() && entry.Key.starts_with(prefix)) keys.push_back(entry.Key);
  }
  return keys;
}

}  // namespace quimbrell
