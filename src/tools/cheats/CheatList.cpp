/*
 * Builds the full cheat list by passing one vector through four group functions in a fixed order;
 * the caller receives it with ownership of the cheats it holds.
 */
#include "tools/cheats/BaseCheat.h"

namespace quimbrell {

void AddEconomyCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats);
void AddLiveOpsCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats);
void AddSystemCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats);
void AddWorldCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats);

std::vector<std::unique_ptr<BaseCheat>> CreateAllCheats() {
  std::vector<std::unique_ptr<BaseCheat>> cheats;
  AddEconomyCheats(cheats);
  AddLiveOpsCheats(cheats);
  AddSystemCheats(cheats);
  AddWorldCheats(cheats);
  return cheats;
}

}  // namespace quimbrell
