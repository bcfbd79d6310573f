#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace quimbrell {

// Keeps a label showing a slider's value.
class LabeledSlider : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void AddListener(engine::Owner owner, engine::Action<float> listener);

  engine::Ref<engine::Slider> Slider;

 private:
  void OnStart() override;
  void Show(float value);

  engine::Ref<engine::Label> Value;
};

}  // namespace quimbrell
