/*
 * Moves levels between the stored records, the editor's grid and the match-3 scene. The object
 * goes away with its scene, so the static record and the two load flags carry the level over: the
 * New methods and StartMatch3 set them and then load a scene, and OnStart of the next instance
 * acts on them. GenerateBoard fills the model first and then has the board view and the panels
 * follow it; GenerateLevel goes the other way.
 */
#include "editor/ui/EditorLevelManager.h"

#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "editor/model/EditorLevel.h"
#include "editor/ui/BoardView.h"
#include "editor/ui/LevelTestSettingsPanel.h"
#include "editor/ui/PromtOverlay.h"
#include "editor/ui/ServerLoadPanel.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/SidePanels.h"
#include "editor/ui/ToolManager.h"
#include "editor/ui/TutorialPanels.h"
#include "engine/Engine.h"
#include "engine/input/Cursor.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Label.h"
#include "match3/model/level/LevelManager.h"
#include "tools/TestLevelGenerator.h"
#include "tools/leveltest/LevelTestManager.h"

namespace Match3Editor {

using namespace Match3;

ENGINE_COMPONENT(EditorLevelManager);

EditorLevelManager::EditorLevelManager() : editor(std::make_unique<EditorLevel>()) {}

EditorLevelManager::~EditorLevelManager() = default;

void EditorLevelManager::Fields(engine::Archive& a) {
  a("LevelNameText", LevelNameText);
  a("LevelTestSettingsPanel", LevelTestSettingsPanel);
}

void EditorLevelManager::OnStart() {
  LevelNameText->SetText("New Level");
  ServiceLocator::Instance->PropertyPanels->Show();
  // A level handed over comes before the last started one, and its flag is used up here. After
  // New(10, 8) both flags end up false, so a further plain load of the scene shows no level and
  // sets IsLoadLast for the one after it.
  if (IsLoadStaticData) {
    if (_level->id > 0) ShowName(*_level, true);
    GenerateBoard(_level->data, 1);
    IsLoadStaticData = false;
  } else if (IsLoadLast) {
    LoadLast();
  } else {
    IsLoadLast = true;
  }
  // Fired last, when the level, if there is one, is already on the board.
  engine::Inject<engine::SignalBus>()->Fire<quimbrell::SceneReadySignal>();
}

void EditorLevelManager::ShowName(const Level& level, bool leadingBlank) {
  // For id 12, number 5 and group A: "Panel id:12", then "Level no:5A" on a second line.
  LevelNameText->SetText(fmt::format("Panel id:{}\n{}Level no:{}{}", level.id, leadingBlank ? " " : "",
                                     level.levelNo, level.group));
}

void EditorLevelManager::GenerateBoard(const LevelData& level, int ring) {
  // On failure the view and the panels are left as they were. The message takes the ring off both
  // sides, so data 42 wide with a ring of 1 is reported as 41 - 1 = 40.
  if (!LevelConversion::GenerateBoard(*editor, level, ring)) {
    ServiceLocator::Instance->PromtOverlay->SetOk().Show(
        fmt::format("The level is {} by {}: too large for the editor.", level.width - 2 * ring,
                    level.height - 2 * ring),
        1);
    return;
  }
  ServiceLocator& locator = *ServiceLocator::Instance;
  // The view comes first, so that its nodes match the new size of the board before anything else
  // refreshes.
  locator.Board->Rebuild();
  locator.ToolManager->RefreshLimitArea();
  locator.PropertyPanels->Show();
  locator.MultiBoardPanel->Show();
  locator.TutorialPanel->Show();
}

LevelData EditorLevelManager::GenerateLevel() { return LevelConversion::GenerateLevel(*editor); }

void EditorLevelManager::LoadScene(const std::string& name) {
  const engine::Ref<quimbrell::LoadingManager> loading = quimbrell::LoadingManager::Instance;
  // Without a loading manager, as when the editor scene is run on its own, the scene is loaded
  // directly.
  if (loading) {
    loading->Load(name);
  } else {
    engine::Scenes::Load(name);
  }
  engine::Cursor::Reset();
}

void EditorLevelManager::StartMatch3(std::shared_ptr<LevelTestSettings> settings) {
  if (!_level) _level = Level();
  // Only the data is replaced by what the grid and panels hold now; the id, number and group of
  // the record stay.
  _level->data = GenerateLevel();
  engine::Preferences::SetString(LastStartedLevel,
                                 engine::ToJson(*_level, {.formatting = engine::Formatting::Indented}));
  // Written out before the scene changes, as LoadLast reads it on the return.
  engine::Preferences::Save();
  // The return from the level shows the level just started, whatever was loaded before it.
  IsLoadLast = true;
  IsLoadStaticData = false;
  if (settings) {
    settings->levelNo = _level->levelNo;
    settings->levelType = _level->type;
  }
  const engine::Inject<LevelManager> levelManager;
  levelManager->editorLevelData = _level->data;
  // Set even when null, so a plain start clears the settings of an earlier test batch. The move
  // has to come after the lines above that write through `settings`.
  levelManager->levelTestSettings = std::move(settings);
  LoadScene(quimbrell::SceneNames::Match3);
}

void EditorLevelManager::New(int width, int height) {
  Level level;
  level.data = LevelConversion::NewLevelData(width, height);
  New(std::move(level), false);
}

void EditorLevelManager::NewRandom() {
  Level level;
  level.data = TestLevelGenerator::GenerateRandomLevel();
  level.data.limitData = {};
  level.data.dropSet = DropSet::DefaultSet();
  // Appended to whatever targets the generator made, while the limits and the drop set are
  // replaced.
  level.data.targets.push_back({.type = TargetType::Color1, .goal = 15});
  level.data.moveLimit = 15;
  level.data.activateBoostersAt = 0;
  New(std::move(level), false);
}

void EditorLevelManager::New(Level level, bool expandLevel) {
  if (expandLevel) level.data = LevelConversion::ExpandLevelData(std::move(level.data));
  // The flags and the record have to be in place before LoadScene, since the next OnStart reads
  // them.
  IsLoadLast = false;
  IsLoadStaticData = true;
  _level = std::move(level);
  LoadScene(SceneName);
}

// Reloads the editor with the last started level; the record in memory is replaced once that level
// is read.
void EditorLevelManager::New() {
  IsLoadLast = true;
  IsLoadStaticData = false;
  LoadScene(SceneName);
}

void EditorLevelManager::LoadLast() {
  if (!engine::Preferences::HasKey(LastStartedLevel)) return engine::Log::Info("There is no last file.");
  try {
    // If reading throws, the assignment does not happen and the previous record stays.
    _level = engine::FromJson<Level>(engine::Preferences::GetString(LastStartedLevel));
  } catch (const std::exception& error) {
    return engine::Log::Warning(fmt::format("The last started level cannot be read: {}", error.what()));
  }
  if (_level->id > 0) ShowName(*_level, false);
  // The grid gets an expanded copy, hence the ring of 1; the record keeps the data as stored.
  GenerateBoard(LevelConversion::ExpandLevelData(_level->data), 1);
}

// Changes the record only, not the grid. For an id below 1 the name shown before stays.
void EditorLevelManager::SetLevel(const Level& level) {
  _level = level;
  if (level.id >= 1) ShowName(level, false);
}

void EditorLevelManager::OpenLevelTestSettingsPanel(
    engine::Action<std::shared_ptr<LevelTestSettings>> onConfirm, engine::Action<> onCancel) {
  // Without a level the panel does not open and the caller is told at once through onCancel.
  if (!_level) return onCancel();
  LevelTestSettingsPanel->Init(std::move(onConfirm), std::move(onCancel));
  LevelTestSettingsPanel->node->SetActive(true);
  LevelTestSettingsPanel->node->SetAsLastSibling();
}

void EditorLevelManager::OpenServerPanel() {
  ServerLoadPanel& panel = *ServiceLocator::Instance->ServerLoadPanel;
  _level ? panel.Init(*_level) : panel.Init();
  panel.node->SetActive(true);
  panel.node->SetAsLastSibling();
}

void EditorLevelManager::SaveNow() {
  // A record without an id of at least 1 cannot be saved directly, so the panel opens instead.
  if (!_level || _level->id < 1) return OpenServerPanel();
  ServerLoadPanel& panel = *ServiceLocator::Instance->ServerLoadPanel;
  // The fields have to hold the record before the save reads them.
  panel.SetInputFields(*_level);
  panel.SaveOrUpdate(*_level);
}

void EditorLevelManager::PrintLastStartedData() {
  engine::Log::Info(engine::Preferences::HasKey("DataOfLastStartedLevel")
                        ? engine::Preferences::GetString("DataOfLastStartedLevel")
                        : std::string("Data not found."));
}

}  // namespace Match3Editor
