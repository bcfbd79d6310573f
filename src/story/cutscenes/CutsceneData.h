#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/managers/BaseManager.h"
#include "engine/content/Asset.h"
#include "engine/records/Archive.h"

namespace quimbrell {

// One command of a cutscene: the class that runs it, the ids of the commands it waits for, and its
// parameters as text (integers in decimal, numbers with a point, booleans "True"/"False", lists with commas).
struct CutsceneCommandData {
  CutsceneCommandData() = default;
  // A copy for a new command: the same class and parameters, id -1, no requirements.
  static CutsceneCommandData CopyOf(const CutsceneCommandData& other);

  void Fields(engine::Archive& a);

  bool HasParam(const std::string& key) const;
  // These throw for a missing key or a value that does not parse.
  const std::string& GetParam(const std::string& key) const;
  int GetIntParam(const std::string& key) const;
  float GetFloatParam(const std::string& key) const;
  bool GetBoolParam(const std::string& key) const;
  // The default for a missing key; a present value that does not parse still throws.
  std::string GetOptionalParam(const std::string& key, const std::string& defaultValue) const;
  int GetOptionalIntParam(const std::string& key, int defaultValue) const;
  float GetOptionalFloatParam(const std::string& key, float defaultValue) const;
  bool GetOptionalBoolParam(const std::string& key, bool defaultValue) const;
  // Throws for a key that is present already.
  void AddParam(const std::string& key, const std::string& value);
  void RemoveParam(const std::string& key);
  const std::vector<int>& GetRequirementList() const { return requirements; }
  std::string ToString() const;

  int id = 0;
  std::string commandName;
  std::vector<int> requirements;
  engine::OrderedMap<std::string, std::string> parameters;
};

// One cutscene of the catalogue "Cutscenes". Only id, name, status and data matter to the game.
struct CutsceneData {
  CutsceneData() = default;
  CutsceneData(int id, std::string name) : id(id), name(std::move(name)) {}

  void Fields(engine::Archive& a);

  bool IsUsesRequirements() const;
  bool HasDuplicateIds() const;
  bool HasDuplicateIdsWithRequirements() const { return IsUsesRequirements() && HasDuplicateIds(); }
  // Some command can never become ready: a cycle, or a requirement on an id that no command has.
  bool HasInvalidRequirements() const;
  const std::string& ToString() const { return name; }

  int id = 0;
  std::string name;
  std::string owner = "story";
  std::string type = "master";
  std::string episode;
  std::string items;
  std::string task;
  std::string comment;
  std::string note;
  std::string status = "1";  // "0" is retired
  // Shared with the commands built from them.
  std::vector<std::shared_ptr<CutsceneCommandData>> data;
};

class CutsceneDataCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override { OnAfterDeserialize(); }
  // Rebuilds the lookup by name; the first of two records of one name wins it.
  void OnAfterDeserialize();

  std::shared_ptr<const CutsceneData> GetCutsceneDataByName(const std::string& cutsceneName) const;
  std::shared_ptr<const CutsceneData> GetCutsceneDataById(int id) const;
  // Authoring upkeep, run by no part of the game: migrates the records' commands in memory.
  void SendToUpdater();

  std::vector<std::shared_ptr<CutsceneData>> Cutscenes;

 private:
  std::unordered_map<std::string, std::shared_ptr<CutsceneData>> byName;
};

// Holds the catalogue "Cutscenes" for the whole run.
class CutsceneDataManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "Cutscenes";

  // Never null once ready.
  const std::shared_ptr<CutsceneDataCollection>& GetCollection() const { return collection; }
  // For tests and tools.
  void SetCollection(std::shared_ptr<CutsceneDataCollection> value) { collection = std::move(value); }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  std::shared_ptr<CutsceneDataCollection> collection;
};

// The authoring form of a command, for tools: the command class by name, and a second map of parameters that
// UpdateData folds into the record's own.
struct TaskCommandData {
  // Sets or overwrites.
  const std::string& AddParam(const std::string& key, const std::string& value);
  // Null when there are no authoring parameters, or not that one.
  const std::string* GetParam(const std::string& key) const;
  bool HasParam(const std::string& key) const { return GetParam(key) != nullptr; }
  // Throws for an authoring parameter that the record holds already.
  void UpdateData();
  std::string ToString() const;

  int id = 0;
  std::string commandName;
  std::vector<int> requirements;
  std::map<std::string, std::string> parameters;
  std::string commandType;  // the class that runs it
  std::optional<engine::OrderedMap<std::string, std::string>> paramDict;
};

// Kept for tools: the ids of cutscenes seen to the end, without repeats.
struct CutsceneProgressInfo {
  void AddCompletedCutscene(int cutsceneId);
  bool IsCutsceneCompleted(int cutsceneId) const;

  std::vector<int> completedCutsceneList;
};

}  // namespace quimbrell
