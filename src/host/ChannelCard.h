#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace host {

// Covers the game where a phone would show one of the channel's screens.
class ChannelCard : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Event<> closed;

 private:
  void OnAwake() override;
  engine::Routine Play();
  void TakeBackKey();
  void Close();

  float seconds = 0;  // after which it closes by itself; 0 for never
  engine::Ref<engine::Slider> progress;
  engine::Ref<engine::Button> closeButton;
};

}  // namespace host
