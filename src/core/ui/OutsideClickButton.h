#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// While enabled, reports every press that selects no control on or below its node.
class OutsideClickButton : public engine::Component {
 public:
  engine::Event<> onClick;

 private:
  void OnUpdate() override;
};

}  // namespace quimbrell
