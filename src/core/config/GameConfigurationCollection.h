#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace quimbrell {

struct GameConfigurationEntity {
  void Fields(engine::Archive& a);

  std::string name;
  std::string value;
};

// The catalogue of tuning values. Of two entries with one name the later counts.
class GameConfigurationCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  std::optional<std::string> GetConfiguration(std::string_view key) const;

  std::vector<GameConfigurationEntity> Settings;

 private:
  std::map<std::string, std::string, std::less<>> SettingsDic;
};

}  // namespace quimbrell
