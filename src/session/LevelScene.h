#pragma once

#include <string_view>

namespace Match3 {
class LevelManager;
}  // namespace Match3

// What the popups and buttons around a level need of its scene.
namespace quimbrell::LevelScene {

bool IsActive();

// Each does nothing where the scene has no such panel.
void HideLeftPanel();
void HidePanels();  // that one, and the settings

// Ends a level that was started from the editor.
void ReturnToEditor(Match3::LevelManager& levelManager);

}  // namespace quimbrell::LevelScene
