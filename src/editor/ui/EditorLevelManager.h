#pragma once

#include <memory>
#include <optional>

#include "editor/content/Level.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace Match3 {
struct LevelTestSettings;
}

namespace Match3Editor {

struct EditorLevel;
class LevelTestSettingsPanel;

// The editor's controller: keeps the current level record across scene loads, fills the grid and the panels
// from a level and builds one back from them, makes new levels, remembers the last started level, and hands
// a level to the match-3 scene.
class EditorLevelManager : public engine::Component {
 public:
  static constexpr char SceneName[] = "Match3EditorScene";
  static constexpr char LastStartedLevel[] = "LastStartedLevel";

  // Kept for the whole run. At the start of a run the editor shows the last started level.
  static inline bool IsLoadLast = true;
  static inline bool IsLoadStaticData = false;
  static inline std::optional<Level> _level;

  EditorLevelManager();
  ~EditorLevelManager() override;

  void Fields(engine::Archive& a) override;

  EditorLevel& Editor() const { return *editor; }

  // `ring` is 1 for a level that ExpandLevelData has grown.
  void GenerateBoard(const Match3::LevelData& level, int ring);
  Match3::LevelData GenerateLevel();

  // With settings the match-3 scene runs a bot test batch of the level.
  void StartMatch3(std::shared_ptr<Match3::LevelTestSettings> settings = nullptr);
  void New(int width, int height);
  void NewRandom();
  void New(Level level, bool expandLevel);
  void New();
  void LoadLast();
  void SetLevel(const Level& level);
  const std::optional<Level>& GetLevel() const { return _level; }
  void OpenLevelTestSettingsPanel(engine::Action<std::shared_ptr<Match3::LevelTestSettings>> onConfirm,
                                  engine::Action<> onCancel);
  void OpenServerPanel();
  void SaveNow();
  void PrintLastStartedData();

 private:
  void OnStart() override;
  void ShowName(const Level& level, bool leadingBlank);
  static void LoadScene(const std::string& name);

  engine::Ref<engine::Label> LevelNameText;
  engine::Ref<LevelTestSettingsPanel> LevelTestSettingsPanel;
  std::unique_ptr<EditorLevel> editor;
};

}  // namespace Match3Editor
