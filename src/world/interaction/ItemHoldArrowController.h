#pragma once

#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"

namespace engine {
class Image;
}  // namespace engine

namespace quimbrell {

// The arrow that fills under a finger holding a skinned item; the skin screen opens once it is full.
class ItemHoldArrowController : public engine::Component {
 public:
  static constexpr char TemplateName[] = "Prefabs/MapUI/ItemHoldArrow";
  static constexpr float PartSeconds = 0.15f;

  void Fields(engine::Archive& a) override;

  // Fades the parts in one after another; resolves when the last is in. A cut-short fill never resolves.
  engine::Promise StartAnimation();
  // Stops the fill and destroys the arrow.
  void EndAnimation();

  std::vector<engine::Ref<engine::Image>> partList;
};

}  // namespace quimbrell
