#pragma once

#include "core/localization/LocalizationLabelBase.h"

namespace engine {
class Label;
}  // namespace engine

namespace quimbrell {

// Translates the label on its own node, or the one that the template points it to.
class LocalizedLabelUI : public LocalizationLabelBase {
 public:
  void Fields(engine::Archive& a) override;

  std::string GetText() const override;
  void SetText(std::string text) override;

 private:
  bool Init() override;

  engine::Ref<engine::Label> _targetLabel;
};

}  // namespace quimbrell
