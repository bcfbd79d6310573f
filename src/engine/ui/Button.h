/*
 * A Selectable that announces its click through a public event.
 */
#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> onClick;

 protected:
  void OnClicked() override;
};

}  // namespace engine
