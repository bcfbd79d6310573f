#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Image;
}

namespace quimbrell {

// A pointing arrow that swings towards what it shows. "Prefabs/MapUI/SkinSelectionTutorialArrow" is one
// alone.
class SkinSelectionTutorialArrowController : public engine::Component {
 public:
  static constexpr char Template[] = "Prefabs/MapUI/SkinSelectionTutorialArrow";

  void Fields(engine::Archive& a) override;

  // Fades in and swings for ever; the rotation is in whole degrees.
  void ShowArrow(int rotation);
  void HideArrow();
  void Clear();

  engine::Ref<engine::Image> image;
};

}  // namespace quimbrell
