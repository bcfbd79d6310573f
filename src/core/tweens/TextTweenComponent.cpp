/*
 * Starts a move and a fade of equal length side by side in OnStart, from the values that SetTween
 * stored. The end of the move destroys the node.
 */
#include "core/tweens/TextTweenComponent.h"

#include "engine/ui/Label.h"
#include "engine/ui/Tweens.h"

namespace quimbrell {

ENGINE_COMPONENT(TextTweenComponent);

void TextTweenComponent::Fields(engine::Archive& a) {
  a("text", text);
  a("yShift", yShift);
  a("duration", duration);
}

void TextTweenComponent::SetTween(std::string newText, int newYShift, float newDuration) {
  text = std::move(newText);
  yShift = newYShift;
  duration = newDuration;
}

void TextTweenComponent::OnStart() {
  const auto label = node->Get<engine::Label>();
  label->SetText(text);
  // Relative, so a node placed at y 40 with a shift of 100 ends at 140.
  engine::tween::LocalMove(node, {0, yShift, 0}, duration, engine::AxisY)
      .SetRelative()
      .OnComplete(this, [this] { node->Destroy(); });
  engine::tween::Fade(label, 0, duration);
}

}  // namespace quimbrell
