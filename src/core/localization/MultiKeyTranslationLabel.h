#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

class LocalizationManager;
class LocalizedLabelUI;

// Gives its label one of the keys that begin with a prefix, picked at random when it starts.
class MultiKeyTranslationLabel : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Inject<LocalizationManager> _localizationManager;
  std::string Prefix;
  engine::Ref<LocalizedLabelUI> LabelUI;
};

}  // namespace quimbrell
