#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace quimbrell {

// Shows on a settings button whether its switch is on.
class AudioSwitchView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Init(bool isEnabled);

 private:
  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Sprite> enabledSprite;
  std::shared_ptr<engine::Sprite> disabledSprite;
};

class MusicButtonComponent : public AudioSwitchView {};
class SoundButtonComponent : public AudioSwitchView {};

}  // namespace quimbrell
