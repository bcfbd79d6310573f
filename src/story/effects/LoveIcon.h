#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// A heart that pulses for as long as it lives.
class LoveIcon : public engine::Component {
 public:
  static constexpr char TemplateName[] = "Dialog/Love";

  static engine::Ref<engine::Node> Create(engine::Ref<engine::Node> parent);

 private:
  void OnStart() override { Run(Pulse()); }
  engine::Routine Pulse();
};

}  // namespace quimbrell
