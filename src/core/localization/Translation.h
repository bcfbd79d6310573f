#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/utils/KeyValue.h"
#include "engine/content/Asset.h"

namespace quimbrell {

// The texts of one language. Of two entries with one key the first counts.
class Translation : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;
  // The thousands of texts of a language go straight into the list, without a tree for each.
  bool ReadJsonText(std::string_view text) override;

  // The key itself when there is no such text.
  std::string GetLocalizedString(const std::string& key) const;
  std::vector<std::string> GetKeysWithPrefix(std::string_view prefix) const;

  std::string LanguageCode;
  std::vector<KeyValueStringString> KeyValueList;
  bool IsPartialTranslation = false;

 private:
  std::unordered_map<std::string, std::string> _keyValueDict;
};

}  // namespace quimbrell
