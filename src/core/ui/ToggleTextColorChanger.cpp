/*
 * Keeps a label's colour, and its outline where one is given, in step with a toggle. The start
 * subscribes to the toggle and then runs the same handler once for the present state.
 */
#include "core/ui/ToggleTextColorChanger.h"

#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace quimbrell {

ENGINE_COMPONENT(ToggleTextColorChanger);

void FontMaterial::Fields(engine::Archive& a) {
  a("outline", outline);
  a("outlineColor", outlineColor);
}

void ToggleTextColorChanger::Fields(engine::Archive& a) {
  a("Toggle", Toggle);
  a("TargetText", TargetText);
  a("OnColor", OnColor);
  a("OffColor", OffColor);
  a("onMaterial", OnMaterial);
  a("offMaterial", OffMaterial);
}

void ToggleTextColorChanger::OnStart() {
  if (!TargetText) TargetText = node->GetInChildren<engine::Label>(true);
  Toggle->onValueChanged.Subscribe(this, &ToggleTextColorChanger::OnValueChange);
  OnValueChange(Toggle->IsOn());
}

void ToggleTextColorChanger::OnValueChange(bool isOn) {
  TargetText->color = isOn ? OnColor : OffColor;
  // With only one of the two set, the outline stays as it is in both states, so a switch never
  // applies a rim that the switch back could not replace.
  if (!OnMaterial || !OffMaterial) return;

  const FontMaterial& material = isOn ? *OnMaterial : *OffMaterial;
  TargetText->outline = material.outline;
  TargetText->outlineColor = material.outlineColor;
}

}  // namespace quimbrell
