#pragma once

#include "core/managers/BaseService.h"
#include "tools/cheats/BaseCheat.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

// The gate of the cheat menu, and of every other aid that is not for players.
class CheatManager : public BaseService {
 public:
  // On a Release build only staff may, and only once they are logged in.
  bool CanCheat() const;

  // Every command of the menu, in class-name order, made at the first call and kept for the run.
  std::vector<BaseCheat*> GetCheatList();

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  engine::Inject<NimbCore::NimbManager> nimbManager;
  std::optional<std::vector<std::unique_ptr<BaseCheat>>> cheats;
};

}  // namespace quimbrell
