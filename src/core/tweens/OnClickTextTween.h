#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace quimbrell {

class LocalizationManager;

// Pops a text up over a button when it is clicked, unless the text is up already.
class OnClickTextTween : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnAwake() override;
  void PopUp();

  engine::Inject<LocalizationManager> localization;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RectTransform> textRectTransform;  // carries the label
  std::string localizationKey;
  engine::Tween sequence;
};

}  // namespace quimbrell
