/*
 * Finds a language's extra font in a constant table, so the pointers it gives stay valid and need
 * no freeing.
 */
#include "core/localization/languages/FontHelper.h"

namespace quimbrell {
namespace {

constexpr FontConfig FontConfigs[] = {
    {"ja", "font_japanese", "MPLUS1p-Bold_Translation-Ja"},
    {"hk", "font_traditional", "NotoSansSC-Bold_Translation-Hk"},
    {"zh", "font_simplified", "NotoSansSC-Bold_Translation-Zh"},
    {"ko", "font_korean", "NotoSansKR-Black_Translation-Ko"},
    {"ru", "font_russian", "OpenSans-ExtraBold SDF"},
};

}  // namespace

const FontConfig* FontHelper::GetConfig(std::string_view languageCode) {
  const FontConfig* found = std::ranges::find(FontConfigs, languageCode, &FontConfig::LanguageCode);
  // For an unknown code the search ends one past the last entry, which must not be read.
  return found == std::end(FontConfigs) ? nullptr : found;
}

}  // namespace quimbrell
