/*
 * Answers typed look-ups of tuning values by key. The int, float and bool getters share Parsed,
 * which finds the text, hands it to the parser it was given and settles between value and
 * fallback. The string getter takes the text as it stands.
 */
#include "core/config/GameConfigurationManager.h"

#include "core/config/GameConfigurationCollection.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"

namespace quimbrell {
namespace {

// Commas are dropped before parsing, so "1,250.5" reads as 1250.5. A decimal comma is dropped too,
// and "1,5" reads as 15.
std::optional<float> ParseGroupedReal(std::string_view text) {
  return engine::ParseNumber<float>(engine::ReplaceAll(std::string(text), ",", ""));
}

}  // namespace

engine::Routine GameConfigurationManager::PreloadAssets() {
  ReadCollection(GameConfigurationCollectionPath, _gameConfigurationCollection);
  co_await WaitForAssets();
}

engine::Routine GameConfigurationManager::InitializeManager() {
  // Set before readiness is announced, so code that waits for the ready state finds Instance
  // filled.
  Instance = this;
  SetManagerReady();
  co_return;
}

std::optional<std::string> GameConfigurationManager::Find(std::string_view key) const {
  return _gameConfigurationCollection ? _gameConfigurationCollection->GetConfiguration(key) : std::nullopt;
}

// A missing key gives the fallback silently. Only text that is present but does not parse is
// logged, under the getter's name.
template <class T>
T GameConfigurationManager::Parsed(std::string_view key, T fallback,
                                   std::optional<T> (*parse)(std::string_view), const char* getter) const {
  const std::optional<std::string> text = Find(key);
  if (!text) return fallback;

  const std::optional<T> value = parse(*text);
  if (!value) ReportParseError(key, getter);
  return value.value_or(fallback);
}

std::string GameConfigurationManager::GetStringConfiguration(std::string_view key,
                                                             std::string_view fallback) const {
  return Find(key).value_or(std::string(fallback));
}

int GameConfigurationManager::GetIntConfiguration(std::string_view key, int fallback) const {
  return Parsed(key, fallback, engine::ParseNumber<int>, "GetIntConfiguration");
}

float GameConfigurationManager::GetFloatConfiguration(std::string_view key, float fallback) const {
  return Parsed(key, fallback, ParseGroupedReal, "GetFloatConfiguration");
}

bool GameConfigurationManager::GetBoolConfiguration(std::string_view key, bool fallback) const {
  return Parsed(key, fallback, engine::ParseBool, "GetBoolConfiguration");
}

// Shared with the GetListConfiguration template in the header. The log names the key but not the
// text that failed.
void GameConfigurationManager::ReportParseError(std::string_view key, const char* getter) {
  LogManager::sendLogErrorEvent(fmt::format("GameConfigurationEntity parse error: {}", key),
                                LogPriority::HIGH, "GameConfigurationManager", getter);
}

}  // namespace quimbrell
