#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/signals/Promise.h"

namespace engine {
class Collider;
}

namespace quimbrell {

class MapItemBase;
class MapLocatorGroupComponent;

// The look of a map item that can be shown, hidden, touched and bounced. Its fields are stored with the
// template by the packer's preparation; the running game does not prepare it again.
class ItemVisualBase : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Shows or hides the visual; the promise resolves when the change is complete (never during the call).
  virtual engine::Promise SetVisualState(bool visible, bool instant) = 0;
  // Animated, staggered by the visual's position in its group.
  virtual engine::Promise Appear(float index) = 0;
  virtual engine::Promise Disappear(float index) = 0;
  // Before a press bounce: true means the visual is busy and the bounce is skipped.
  virtual bool OnAnimationPrepare() = 0;
  virtual void OnAnimationComplete() = 0;
  virtual void EnterSelectionMode() {}
  virtual void ExitSelectionMode() {}
  // Template preparation: finds the item above.
  virtual void PreProcess();

  engine::Vec3 OriginalPosition() const { return _originalPosition; }
  engine::Ref<MapItemBase> Item() const { return _item; }
  engine::Ref<engine::Node> InteractionSceneObject() const { return _interactionSceneObject; }
  engine::Ref<MapLocatorGroupComponent> LocatorGroup() const { return _locatorGroup; }
  const std::vector<engine::Ref<engine::Collider>>& VisualColliders() const { return _visualColliders; }

 protected:
  engine::Vec3 _originalPosition{0};  // of the interaction object, when the template was prepared
  engine::Ref<MapItemBase> _item;
  engine::Ref<engine::Node> _interactionSceneObject;  // what a press bounce moves and scales
  engine::Ref<MapLocatorGroupComponent> _locatorGroup;
  std::vector<engine::Ref<engine::Collider>> _visualColliders;

 private:
  // The locator group keeps no link to its visual in templates.
  void OnAwake() override;
};

}  // namespace quimbrell
