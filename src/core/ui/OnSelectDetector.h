#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace quimbrell {

// Tells when the control on its node becomes the selected one.
class OnSelectDetector : public engine::Component, public engine::SelectHandler {
 public:
  void OnSelect() override { OnSelectAction.Fire(); }

  engine::Event<> OnSelectAction;
};

}  // namespace quimbrell
