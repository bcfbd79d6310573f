#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// A touch box of one part of a character: the part's name, and the box in the part's own space.
struct TransformColliderData {
  void Fields(engine::Archive& a);

  std::string ChildName;
  engine::Vec3 BoundsCenter{0};
  engine::Vec3 BoundsSize{1};
};

// For content authors: copies the touch boxes of a character's parts from one template to another.
class CharacterAttachCollider : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // The boxes below this component now, in the hierarchy's order; they also become List.
  const std::vector<TransformColliderData>& GetCurrentData();
  // Puts List's boxes on the parts of those names, adding a box where a part has none.
  void UpdateData();
  void UpdateData(const std::vector<TransformColliderData>& list);

  std::vector<TransformColliderData> List;
};

}  // namespace quimbrell
