/*
 * A click flips a toggle, and Set carries the change to the nodes it shows, to the other toggles
 * of its group and to listeners. Groups keep no list: membership is looked up in the hierarchy on
 * each call.
 */
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_COMPONENT(Toggle);
ENGINE_COMPONENT(ToggleGroup);

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
  std::vector<Ref<Toggle>> toggles = node->GetAllInChildren<Toggle>(true);
  // Drops toggles whose own lookup ends at another group, such as one nested below.
  std::erase_if(toggles, [&](const Ref<Toggle>& toggle) { return toggle->Group().Get() != this; });
  return toggles;
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
  for (const Ref<Toggle>& toggle : Toggles()) {
    if (toggle->IsOn()) return toggle;
  }
  return nullptr;
}

void Toggle::Fields(Archive& a) {
  Selectable::Fields(a);
  a("on", isOn);
  a("whenOn", whenOn);
  a("whenOff", whenOff);
}

void Toggle::OnClicked() {
  const Ref<ToggleGroup> group = Group();
  if (!isOn || !group || group->allowNone) SetOn(!isOn);
}

void Toggle::Set(bool on, bool notify) {
  if (std::exchange(isOn, on) == on) return;
  ShowState();
  if (const Ref<ToggleGroup> group = Group(); group && on) {
    for (const Ref<Toggle>& other : group->Toggles()) {
      // Passing false skips the group branch in the nested call, so this goes one level deep.
      if (other && other != this) other->Set(false, notify);
    }
  }
  if (notify) onValueChanged.FireProtected(on);
}

void Toggle::ShowState() {
  if (whenOn) whenOn->SetActive(isOn);
  if (whenOff) whenOff->SetActive(!isOn);
}

}  // namespace engine
