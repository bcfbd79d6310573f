#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Toggle;
}

namespace quimbrell {

// A page of a popup with tabs.
class BaseTab : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  virtual void OnOpenedByTabClick() {}
  virtual void SetInteraction(bool isInteractable) {}

  engine::Ref<engine::Toggle> Toggle;  // in the tab bar
};

}  // namespace quimbrell
