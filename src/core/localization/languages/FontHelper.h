#pragma once

#include <string_view>

namespace quimbrell {

// Where to get the letters of a script that the main font lacks.
struct FontConfig {
  const char* LanguageCode;
  const char* BundleName;
  const char* FontAssetName;
};

namespace FontHelper {
// Null for a language that the main font covers.
const FontConfig* GetConfig(std::string_view languageCode);
}  // namespace FontHelper

}  // namespace quimbrell
