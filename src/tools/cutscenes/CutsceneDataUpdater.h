#pragma once

#include <map>
#include <string>
#include <vector>

namespace quimbrell {

class CutsceneDataCollection;
struct CutsceneData;

// Brings the catalogue's commands up to date when command types or their parameters are retired or renamed.
// The records change in memory only; the constructor removes the retired parameters of every record.
class CutsceneDataUpdater {
 public:
  explicit CutsceneDataUpdater(CutsceneDataCollection& cutsceneDataCollection);

  void DeleteParameters(CutsceneData& cutsceneData) const;
  void RenameCutscenes(CutsceneData& cutsceneData) const;
  // A command that waited for a removed one waits for what the removed one waited for.
  void DeleteDeletedCutsceneCommands(CutsceneData& cutsceneData) const;

  std::vector<std::string> DeletedCommands;
  std::map<std::string, std::string> RenamedCutscenes;                // old command name to new
  std::map<std::string, std::vector<std::string>> DeletedParameters;  // command name to parameter names

 private:
  CutsceneDataCollection& collection;
};

}  // namespace quimbrell
