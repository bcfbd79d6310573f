#pragma once

#include "engine/scene/Node.h"

namespace quimbrell {

class InteractionItemRegister;
class ItemVisualBase;

// A base for behaviour that reacts to the touch target on its own node.
class InteractionEventComponent : public engine::Component {
 protected:
  void OnAwake() override;  // binds the handlers below
  void OnStart() override {}

  virtual void OnPressed(engine::Ref<ItemVisualBase> visual) {}
  virtual void OnHoldStart(engine::Ref<ItemVisualBase> visual) {}
  virtual void OnHoldEnd(engine::Ref<ItemVisualBase> visual) {}
  virtual void OnHold(engine::Ref<ItemVisualBase> visual) {}
  virtual void OnFokusLost(engine::Ref<ItemVisualBase> visual) {}
  virtual void OnPressedDown(engine::Ref<ItemVisualBase> visual) {}

  engine::Ref<InteractionItemRegister> itemRegister;
};

}  // namespace quimbrell
