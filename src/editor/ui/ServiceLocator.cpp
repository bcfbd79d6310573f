/*
 * Binds the editor's shared components to named fields, so that other code reaches them through
 * ServiceLocator::Instance instead of holding its own references. The panels use it this way to
 * turn the tools on and off, show prompts and get at the level being edited.
 */
#include "editor/ui/ServiceLocator.h"

#include "editor/ui/BoardView.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/LevelButtons.h"
#include "editor/ui/PromtOverlay.h"
#include "editor/ui/ServerLoadPanel.h"
#include "editor/ui/ShortcutManager.h"
#include "editor/ui/SidePanels.h"
#include "editor/ui/SpawnPatternPanel.h"
#include "editor/ui/ToolManager.h"
#include "editor/ui/TutorialPanels.h"
#include "engine/Engine.h"

namespace Match3Editor {

ENGINE_COMPONENT(ServiceLocator);

void ServiceLocator::Fields(engine::Archive& a) {
  a("Board", Board);
  a("ToolManager", ToolManager);
  a("ShortcutManager", ShortcutManager);
  a("PromtOverlay", PromtOverlay);
  a("PropertyPanels", PropertyPanels);
  a("EditorLevelManager", EditorLevelManager);
  a("ServerLoadPanel", ServerLoadPanel);
  a("NewLevelPanel", NewLevelPanel);
  a("TutorialPanel", TutorialPanel);
  a("MultiBoardPanel", MultiBoardPanel);
  a("SquarePatternArea", SquarePatternArea);
}

}  // namespace Match3Editor
