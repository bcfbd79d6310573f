/*
 * Decides who may cheat and builds the sorted cheat list on first demand.
 */
#include "tools/CheatManager.h"

#include "backend/sdk/NimbManager.h"

namespace quimbrell {

bool CheatManager::CanCheat() const {
  if (nimbManager->Platform() != NimbCore::DevelopmentPlatform::Release) return true;
  // IsReady stands first, so IsStaff is not asked until it holds.
  return nimbManager->IsReady() && nimbManager->IsStaff();
}

std::vector<BaseCheat*> CheatManager::GetCheatList() {
  if (!cheats) {
    cheats = CreateAllCheats();
    std::ranges::sort(*cheats, {}, [](const auto& cheat) { return cheat->ClassName(); });
  }
  std::vector<BaseCheat*> list;
  // The pointers are borrowed: cheats keeps ownership, so callers must not delete them.
  for (const auto& cheat : *cheats) list.push_back(cheat.get());
  return list;
}

bool CheatManager::CanInitialize() const { return nimbManager->IsReady(); }

engine::Routine CheatManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

}  // namespace quimbrell
