/*
 * Loads name and value pairs from the Settings list and, once loaded, copies them into a map that
 * answers look-ups by key.
 */
#include "core/config/GameConfigurationCollection.h"

namespace quimbrell {

ENGINE_ASSET(GameConfigurationCollection);

void GameConfigurationEntity::Fields(engine::Archive& a) {
  a("name", name);
  a("value", value);
}

void GameConfigurationCollection::Fields(engine::Archive& a) { a("Settings", Settings); }

void GameConfigurationCollection::OnLoaded() {
  for (const GameConfigurationEntity& entry : Settings) SettingsDic[entry.name] = entry.value;
}

// An unknown key gives nullopt, while an entry whose value is empty still gives an empty string.
std::optional<std::string> GameConfigurationCollection::GetConfiguration(std::string_view key) const {
  const auto found = SettingsDic.find(key);
  return found == SettingsDic.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace quimbrell
