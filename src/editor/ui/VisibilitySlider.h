#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace Match3Editor {

// Names a way of showing the layers: only this one, those below, or all. Moving it changes nothing yet.
class VisibilitySlider : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Label> InfoText;
  std::vector<std::string> modes{"Only This Layer", "Below", "All"};
};

}  // namespace Match3Editor
