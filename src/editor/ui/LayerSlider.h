#pragma once

#include "editor/model/Layer.h"
#include "engine/scene/Component.h"

namespace engine {
class Slider;
}

namespace Match3Editor {

// Sets how strongly every item of one layer shows: the slider's share of its range.
class LayerSlider : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Ref<engine::Slider> Slider;
  Layer layer = Layer::Drop;
};

}  // namespace Match3Editor
