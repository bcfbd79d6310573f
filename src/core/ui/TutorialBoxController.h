#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Drawable;
}

namespace quimbrell {

class LocalizedLabelUI;

// A box in which the guide gives a hint. Place it through `rect`.
class TutorialBoxController : public engine::WithRect<engine::Component> {
 public:
  void Fields(engine::Archive& a) override;

  void SetLabel(std::string key);
  void FadeIn() { FadeTo(1); }
  engine::Tween FadeOut() { return FadeTo(0); }

 private:
  engine::Tween FadeTo(float alpha);

  engine::Ref<engine::Drawable> _background;
  engine::Ref<engine::Drawable> _rezImage;
  engine::Ref<engine::Drawable> _text;
  engine::Ref<LocalizedLabelUI> _localizedLabel;
};

}  // namespace quimbrell
