/*
 * Fills the popup at start with a button made from the template for each language the manager
 * lists, and closes it when CloseButton is tapped.
 */
#include "core/localization/languages/LanguageSelectPopup.h"

#include "core/localization/LocalizationManager.h"
#include "core/localization/languages/LanguageButton.h"
#include "engine/ui/Button.h"

namespace quimbrell {

ENGINE_COMPONENT(LanguageSelectPopup);

void LanguageSelectPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("LanguagesList", LanguagesList);
  a("LanguageButtonTemplate", LanguageButtonTemplate);
}

void LanguageSelectPopup::OnStart() {
  OnTap(CloseButton, &LanguageSelectPopup::Close);
  for (const Language& language : _localizationManager->GetLanguages()) {
    const auto button = engine::Instantiate<LanguageButton>(LanguageButtonTemplate, LanguagesList);
    button->node->name = "Language_" + language.LanguageCode;
    // The button draws its language in its own OnStart, so it is given here, right after the
    // button is made.
    button->SetLanguage(language);
  }
}

}  // namespace quimbrell
