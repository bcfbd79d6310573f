/*
 * Declares the popup that lists the languages: its buttons are made from one template and placed
 * under LanguagesList when it starts.
 */
#pragma once

#include "core/popups/BasePopup.h"
#include "engine/content/Template.h"

namespace quimbrell {

class LocalizationManager;

// One button for each language.
class LanguageSelectPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Inject<LocalizationManager> _localizationManager;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Node> LanguagesList;
  std::shared_ptr<engine::Template> LanguageButtonTemplate;
};

}  // namespace quimbrell
