#include "tools/cheats/BaseCheat.h"

namespace quimbrell {

void AddEconomyCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats);
void AddSystemCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats);
void AddWorldCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats);

std::vector<std::unique_ptr<BaseCheat>> CreateAllCheats() {
  std::vector<std::unique_ptr<BaseCheat>> cheats;
  AddEconomyCheats(cheats);
  AddSystemCheats(cheats);
  AddWorldCheats(cheats);
  // TODO(tools): the commands of live operations, social, the café's world and story, and the other checks.
  return cheats;
}

}  // namespace quimbrell
