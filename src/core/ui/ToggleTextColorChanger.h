#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Toggle;
}  // namespace engine

namespace quimbrell {

// The rim of a label's letters.
struct FontMaterial {
  void Fields(engine::Archive& a);

  float outline = 0;
  engine::Color outlineColor;
};

// Colours a toggle's label by its state.
class ToggleTextColorChanger : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;
  void OnValueChange(bool isOn);

  engine::Ref<engine::Toggle> Toggle;
  engine::Ref<engine::Label> TargetText;  // by default, the first below the node
  engine::Color OnColor{0.557f, 0.235f, 0.055f, 1};
  engine::Color OffColor;
  std::optional<FontMaterial> OnMaterial;  // used only when both are set
  std::optional<FontMaterial> OffMaterial;
};

}  // namespace quimbrell
