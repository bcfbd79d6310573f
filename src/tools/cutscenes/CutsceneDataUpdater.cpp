/*
 * Edits the command lists of cutscene records by three tables: commands to delete, commands to
 * rename and parameters to delete. The constructor applies the parameter table to the whole
 * collection; renaming and deleting commands run on one record when a caller asks. Their order
 * matters, since StartFoodUnlockProcess is in both command tables: renamed first it stays as
 * FoodUnlock, otherwise the deletion takes it.
 */
#include "tools/cutscenes/CutsceneDataUpdater.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "story/cutscenes/CutsceneData.h"

namespace quimbrell {

CutsceneDataUpdater::CutsceneDataUpdater(CutsceneDataCollection& cutsceneDataCollection)
    : DeletedCommands{"CharacterKeepAfterCutscene", "NewTaskIntroduce", "SetItemVisualState",
                      "StartFoodUnlockProcess"},
      RenamedCutscenes{{"StartFoodUnlockProcess", "FoodUnlock"}},
      DeletedParameters{{"CharacterCreateAndSet", {"RotationX", "RotationZ"}}},
      collection(cutsceneDataCollection) {
  for (const auto& cutscene : collection.Cutscenes) DeleteParameters(*cutscene);
}

void CutsceneDataUpdater::DeleteParameters(CutsceneData& cutsceneData) const {
  for (const auto& command : cutsceneData.data) {
    const auto found = DeletedParameters.find(command->commandName);
    if (found == DeletedParameters.end()) continue;
    engine::Log::Info(command->commandName);
    for (const std::string& parameter : found->second) {
      engine::Log::Info(parameter);
      command->RemoveParam(parameter);
    }
  }
}

void CutsceneDataUpdater::RenameCutscenes(CutsceneData& cutsceneData) const {
  for (const auto& command : cutsceneData.data) {
    const auto found = RenamedCutscenes.find(command->commandName);
    if (found == RenamedCutscenes.end()) continue;
    // The old name is logged before it is overwritten. One lookup is made per command, so a new
    // name is not itself looked up again in the same call.
    engine::Log::Info(command->commandName);
    command->commandName = found->second;
  }
}

void CutsceneDataUpdater::DeleteDeletedCutsceneCommands(CutsceneData& cutsceneData) const {
  auto& commands = cutsceneData.data;
  for (std::size_t index = 0; index < commands.size();) {
    // Copied and not bound by reference: after the erase, a reference to this slot would no longer
    // mean the removed command, whose id and requirements are still needed below.
    const auto removed = commands[index];
    if (std::ranges::find(DeletedCommands, removed->commandName) == DeletedCommands.end()) {
      ++index;
      continue;
    }
    engine::Log::Info(removed->commandName);
    // The index stays put, as the next command has slid into this place.
    commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(index));
    for (const auto& command : commands) {
      auto& requirements = command->requirements;
      if (std::ranges::find(requirements, removed->id) == requirements.end()) continue;
      std::erase(requirements, removed->id);
      // With command 2 removed, which waited for 1, a command that waited for 2 and 1 goes from
      // {2, 1} to {1}, then to {1, 1}, and the pass below leaves {1} in first-seen order. Chains
      // of removed commands resolve the same way, one link per removal.
      requirements.insert(requirements.end(), removed->requirements.begin(), removed->requirements.end());
      std::vector<int> unique;
      for (const int id : requirements)
        if (std::ranges::find(unique, id) == unique.end()) unique.push_back(id);
      requirements = std::move(unique);
    }
  }
}

}  // namespace quimbrell
