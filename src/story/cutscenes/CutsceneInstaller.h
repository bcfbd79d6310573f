#pragma once

#include "engine/injection/Context.h"

namespace quimbrell {

// The cutscenes of a scene: the manager on a node of its own, its signal, and the lock of map-item touches.
// The catalogue itself lives in the project's container.
class CutsceneInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override { Install(container); }
  static void Install(engine::Container& container);
};

}  // namespace quimbrell
