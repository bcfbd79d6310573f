#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/managers/BaseManager.h"
#include "match3/model/level/LevelData.h"
#include "match3/model/level/LevelMapByType.h"
#include "match3/rules/boosters/BoosterSelections.h"

namespace NimbCore {
class NimbManager;
}

namespace engine {
class TextAsset;
}

namespace quimbrell {
class DataManager;
class GameConfigurationManager;
class Match3ResultTracker;
class MockScoreManager;
class TipManager;
}  // namespace quimbrell

namespace Match3 {

struct DropSetModel;
struct LevelModel;
struct LevelTestSettings;

// Owns the levels: knows the catalogue, decides which level is next, and builds it in the match-3 scene
// (LevelManagerScene.cpp).
class LevelManager : public quimbrell::BaseManager {
 public:
  // The tip level, a random replay once all main levels are won, or else the player's own level.
  int GetLevelToLoad();
  bool IsRandomMode() const;
  int GetRandomLevelNo();  // the same until a level is won
  void OnLevelSuccess();

  int GetLevelCount(LevelType type) const;
  std::vector<LevelInfo> GetLevelInfos(LevelType type) const;
  int GetDebugLevelCount(LevelType type) const;  // counts every variant
  // The variant that this player gets; null when there is none.
  const LevelInfo* GetLevelInfo(int levelNo, LevelType type) const;
  // Reads the file afresh. A level that cannot be built is logged, and counts as missing.
  std::optional<LevelData> GetLevelData(int levelNo, LevelType type) const;
  // Reads the level ahead of its build, for what can be made before it; the next LoadLevel of the same
  // number and type takes this copy rather than reading it again. Null when it cannot be built.
  const LevelData* ReadAhead(int levelNo, LevelType type);
  static std::optional<LevelData> ReadLevel(std::string_view name, std::string_view json);

  LevelDifficultyType GetLevelDifficulty(int levelNo, LevelType type) const;
  bool IsHardLevel(int levelNo, LevelType type) const;
  bool IsSuperHardLevel(int levelNo, LevelType type) const;
  std::vector<TargetData> GetTargetsFor(int levelNo, LevelType type) const;
  bool IsBoosterDisabled(BoosterType boosterType, int levelNo, LevelType levelType) const;
  bool IsAnyBoosterDisabled(int levelNo, LevelType levelType) const;  // of the pre-level boosters

  std::int64_t GetLevelCollectionUpdateTime() const { return levelInfoCollection.updateTime; }
  int GetLevelCollectionVersion() const { return levelInfoCollection.versionCode; }
  bool IsEditorMode() const { return editorLevelData.has_value(); }
  bool IsEasyMode() const { return isEasyMode; }
  bool IsHardMode() const { return isHardMode; }

  // These need the match-3 scene. A level that is missing gives the generated test level.
  void LoadLevel(int levelNo, LevelType type) { LoadLevel(levelNo, {}, type); }
  void LoadLevel(int levelNo, const BoosterSelections& selectedBoosters, LevelType type);
  void LoadFromEditor();
  void LoadTestLevel();
  void GenerateRandomLevel();
  void ResetCurrentLevel(const BoosterSelections& selectedBoosters);
  void ClearAll();
  void HideBoard();
  void DisposeMatch3Managers();

  std::optional<LevelData> currentLevelData;
  LevelModel* currentLevel = nullptr;
  DropSetModel* currentDropSetModel = nullptr;
  int currentLevelNo = 0;
  std::optional<LevelData> editorLevelData;
  std::shared_ptr<const LevelTestSettings> levelTestSettings;  // with editorLevelData: a bot test batch
  BoosterSelections selectedBoostersToLoad;

 private:
  struct LevelReadAhead {
    int levelNo = 0;
    LevelType type{};
    std::optional<LevelData> data;
  };
  bool CanInitialize() const override;
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  void ReadIndex();
  std::pair<int, int> RandomRange() const;
  static bool CanBuild(std::string_view name, const LevelData& levelData);
  void PrepareLevel(LevelData levelData);
  LevelModel* PrepareLevelModel(const LevelData& levelData);
  void InitAll(const BoosterSelections& selectedBoosters);

  engine::Inject<quimbrell::GameConfigurationManager> _gameConfigurationManager;
  engine::Inject<NimbCore::NimbManager> _nimbManager;
  engine::Inject<quimbrell::DataManager> _dataManager;
  engine::Inject<quimbrell::MockScoreManager> _mockScoreManager;
  engine::Inject<quimbrell::Match3ResultTracker> _match3ResultTracker;
  engine::Inject<quimbrell::TipManager> _tipManager;

  LevelInfoCollection levelInfoCollection;
  LevelMapByType levelMap;
  std::shared_ptr<engine::Bundle> _levelBundle;
  // The last level read whole, and the text it came from: its goals, boosters and board are asked for often.
  mutable std::shared_ptr<const engine::TextAsset> lastLevelText;
  mutable std::optional<LevelData> lastLevelData;
  std::vector<int> randomLevelNumbers;  // oldest first; the last is the one to play
  bool isEasyMode = false;
  bool isHardMode = false;
  std::optional<LevelReadAhead> readAhead;  // until the next LoadLevel
};

}  // namespace Match3
