#pragma once

#include "engine/injection/Context.h"

namespace quimbrell {

// The managers of the game itself, which live for the whole run.
class ProjectInstaller : public engine::Installer {
 public:
  void Fields(engine::Archive& a) override { a("CheatKey", CheatKey); }
  void InstallBindings(engine::Container& container) override;

  std::vector<int> CheatKey{3, 5, 2, 2};  // see CheatActivateListener
};

}  // namespace quimbrell
