/*
 * Forwards the events of the register on the same node to virtual handlers, so a subclass
 * overrides just those it needs.
 */
#include "world/interaction/InteractionEventComponent.h"

#include "world/interaction/InteractionItemRegister.h"

namespace quimbrell {

void InteractionEventComponent::OnAwake() {
  itemRegister = node->Get<InteractionItemRegister>();
  // Without a register nothing is subscribed and itemRegister stays null. A subclass that
  // overrides OnAwake must call this one to receive events.
  if (!itemRegister) return;
  itemRegister->OnPressed.Subscribe(this, [this](engine::Ref<ItemVisualBase> v) { OnPressed(v); });
  itemRegister->OnHoldStart.Subscribe(this, [this](engine::Ref<ItemVisualBase> v) { OnHoldStart(v); });
  itemRegister->OnHoldEnd.Subscribe(this, [this](engine::Ref<ItemVisualBase> v) { OnHoldEnd(v); });
  itemRegister->OnHold.Subscribe(this, [this](engine::Ref<ItemVisualBase> v) { OnHold(v); });
  itemRegister->OnFocusLost.Subscribe(this, [this](engine::Ref<ItemVisualBase> v) { OnFokusLost(v); });
  itemRegister->OnPressedDown.Subscribe(this, [this](engine::Ref<ItemVisualBase> v) { OnPressedDown(v); });
}

}  // namespace quimbrell
