#pragma once

#include "core/managers/BaseService.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

// The gate of the cheat menu, and of every other aid that is not for players.
class CheatManager : public BaseService {
 public:
  // On a Release build only staff may, and only once they are logged in.
  bool CanCheat() const;

  // TODO(tools): the list of cheats.

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  engine::Inject<NimbCore::NimbManager> nimbManager;
};

}  // namespace quimbrell
