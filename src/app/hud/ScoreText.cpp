#include "app/hud/ScoreText.h"

#include "engine/Engine.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_COMPONENT(ScoreText);

void ScoreText::Fields(engine::Archive& a) {
  a("Text", Text);
  a("Duration", Duration);
}

void ScoreText::SetValue(int value) {
  _activeTween.Kill();
  Show(value);
}

void ScoreText::AddValue(int delta, bool animate) {
  _activeTween.Complete();
  if (!animate) return Show(_value + delta);

  // The fraction is what is tweened, since a float cannot hold every amount.
  _activeTween = engine::tween::Value(this, 0, 1, Duration, [this, from = _value, delta](float done) {
    Show(from + static_cast<int>(std::lround(double{done} * delta)));
  });
}

void ScoreText::Show(int value) {
  _value = value;
  Text->SetText(std::to_string(value));
}

}  // namespace quimbrell
