#pragma once

#include "engine/injection/Context.h"

namespace quimbrell {

// The managers of the game itself, which live for the whole run.
class ProjectInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

}  // namespace quimbrell
