/*
 * Asks the manager for the keys with the prefix and hands one to the label, which translates it.
 */
#include "core/localization/MultiKeyTranslationLabel.h"

#include "core/extensions/JoxListExtensions.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedLabelUI.h"

namespace quimbrell {

ENGINE_COMPONENT(MultiKeyTranslationLabel);

void MultiKeyTranslationLabel::Fields(engine::Archive& a) {
  a("Prefix", Prefix);
  a("LabelUI", LabelUI);
}

void MultiKeyTranslationLabel::OnStart() {
  const std::string key = GetRandomElement(_localizationManager->GetLocalizationKeysWithPrefix(Prefix));
  // Without a key the label keeps its own, instead of having it overwritten by an empty one.
  if (!key.empty()) LabelUI->SetLocalizationTextKey(key);
}

}  // namespace quimbrell
