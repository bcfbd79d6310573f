/*
 * Reads the list of languages from an asset, finds entries by code and looks up their icons, whose
 * paths FindIcon builds from the code.
 */
#include "core/localization/Language.h"

#include "engine/render/Sprite.h"

namespace quimbrell {
namespace {

std::shared_ptr<engine::Sprite> FindIcon(const Language& language, const char* size) {
  // The code "en" with "_big" gives "LanguageIcons/UI_settings_icon_en_big".
  return engine::Assets::Find<engine::Sprite>("LanguageIcons/UI_settings_icon_" + language.LanguageCode +
                                              size);
}

}  // namespace

ENGINE_ASSET(LanguageCollection);

void Language::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("LanguageCode", LanguageCode);
}

void LanguageCollection::Fields(engine::Archive& a) { a("Languages", LanguageList); }

void LanguageCollection::OnLoaded() {
  for (const Language& language : LanguageList) {
    // Find gives the first entry with a code, so a later duplicate has another address and is
    // reported, yet stays in the list. The loop must go by reference, as a copy would never match.
    if (Find(language.LanguageCode) == &language) continue;
    engine::Log::Error("LanguageCollection --> Same Key -->" + language.LanguageCode);
  }
}

const Language* LanguageCollection::Find(std::string_view code) const {
  const auto found = std::ranges::find(LanguageList, code, &Language::LanguageCode);
  return found == LanguageList.end() ? nullptr : &*found;
}

std::shared_ptr<engine::Sprite> LanguageExt::GetSmallIcon(const Language& language) {
  return FindIcon(language, "_small");
}

std::shared_ptr<engine::Sprite> LanguageExt::GetBigIcon(const Language& language) {
  return FindIcon(language, "_big");
}

}  // namespace quimbrell
