#pragma once

#include "engine/injection/Context.h"

namespace quimbrell {

// The dialogs of a scene: the manager, its two signals and the factory of the window.
class DialogInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override { Install(container); }
  static void Install(engine::Container& container);
};

}  // namespace quimbrell
