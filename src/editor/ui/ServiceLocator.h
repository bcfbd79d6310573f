/*
 * Gives the editor's components one shared place to reach each other: a static reference to the
 * locator, and public references to the panels and managers. OnAwake sets the static reference, so
 * code that goes through Instance has to run after that.
 */
#pragma once

#include "engine/scene/Component.h"

namespace Match3Editor {

class BoardView;
class EditorLevelManager;
class MultiBoardPanelView;
class NewLevelPanel;
class PromtOverlay;
class PropertyPanels;
class ServerLoadPanel;
class ShortcutManager;
class SpawnPatternPanel;
class ToolManager;
class TutorialDataEnteryPanel;

// How the editor's components find each other: the editor goes through no container.
class ServiceLocator : public engine::Component {
 public:
  static inline engine::Ref<ServiceLocator> Instance;

  void Fields(engine::Archive& a) override;

  engine::Ref<BoardView> Board;
  engine::Ref<ToolManager> ToolManager;
  engine::Ref<ShortcutManager> ShortcutManager;
  engine::Ref<PromtOverlay> PromtOverlay;
  engine::Ref<PropertyPanels> PropertyPanels;
  engine::Ref<EditorLevelManager> EditorLevelManager;
  engine::Ref<ServerLoadPanel> ServerLoadPanel;
  engine::Ref<NewLevelPanel> NewLevelPanel;
  engine::Ref<TutorialDataEnteryPanel> TutorialPanel;
  engine::Ref<MultiBoardPanelView> MultiBoardPanel;
  engine::Ref<SpawnPatternPanel> SquarePatternArea;

 private:
  // If a second locator wakes, it takes the place of the first.
  void OnAwake() override { Instance = this; }
};

}  // namespace Match3Editor
