#pragma once

#include "core/managers/BaseManager.h"

namespace quimbrell {

class GameConfigurationCollection;

// The game's tuning values. The catalogue only overrides the defaults that callers bring, which also stand
// in for a value that does not parse, and for everything until the catalogue has been read.
class GameConfigurationManager : public BaseManager {
 public:
  static constexpr char GameConfigurationCollectionPath[] = "Settings";

  // Empty until it is ready. Prefer injection.
  static inline engine::Ref<GameConfigurationManager> Instance;

  std::string GetStringConfiguration(std::string_view key, std::string_view fallback) const;
  int GetIntConfiguration(std::string_view key, int fallback) const;
  float GetFloatConfiguration(std::string_view key, float fallback) const;
  bool GetBoolConfiguration(std::string_view key, bool fallback) const;

  // The value is a JSON array.
  template <class T>
  std::vector<T> GetListConfiguration(std::string_view key, std::vector<T> fallback) const {
    try {
      return engine::FromJson<std::vector<T>>(GetStringConfiguration(key, engine::ToJson(fallback)));
    } catch (const engine::RecordError&) {
      ReportParseError(key, "GetListConfiguration");
      return fallback;
    }
  }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  std::optional<std::string> Find(std::string_view key) const;
  template <class T>
  T Parsed(std::string_view key, T fallback, std::optional<T> (*parse)(std::string_view),
           const char* getter) const;
  static void ReportParseError(std::string_view key, const char* getter);

  std::shared_ptr<GameConfigurationCollection> _gameConfigurationCollection;
};

}  // namespace quimbrell
