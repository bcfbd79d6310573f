/*
 * Lets code outside the level check for its scene, hide panels by node path and go back to the
 * editor. It keeps no state: the scene and each panel are looked up afresh on every call.
 */
#include "session/LevelScene.h"

#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "engine/Engine.h"
#include "match3/model/level/LevelManager.h"

namespace quimbrell::LevelScene {

namespace {

void Hide(std::string_view name) {
  if (const engine::Ref<engine::Node> panel = engine::Scenes::FindNode(name)) panel->SetActive(false);
}

}  // namespace

bool IsActive() { return engine::Scenes::Active().Name() == SceneNames::Match3; }

void HideLeftPanel() { Hide("BoardHud/LeftPanel"); }

void HidePanels() {
  HideLeftPanel();
  Hide("SettingsPanel");
}

void ReturnToEditor(Match3::LevelManager& levelManager) {
  // The level is cleared before the change of scene is requested.
  levelManager.ClearAll();
  // The editor's level stays handed over until the main scene loads.
  engine::Inject<LoadingManager>()->Load(SceneNames::Match3Editor);
}

}  // namespace quimbrell::LevelScene
