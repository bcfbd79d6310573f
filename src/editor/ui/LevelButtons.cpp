/*
 * Connects the editor's buttons to the level manager and to the panels they open. The work is done
 * there; only the prompt before a new level is put together here.
 */
#include "editor/ui/LevelButtons.h"

#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/PromtOverlay.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/SidePanels.h"
#include "editor/ui/TutorialPanels.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace Match3Editor {

ENGINE_COMPONENT(LevelButtons);

void LevelButtons::Fields(engine::Archive& a) {
  a("StartMatch3", StartMatch3);
  a("New", New);
  a("NewRandom", NewRandom);
  a("Save", Save);
  a("LoadLast", LoadLast);
  a("StartTest", StartTest);
  a("Server", Server);
  a("Tutorial", Tutorial);
  a("MultiBoard", MultiBoard);
}

void LevelButtons::OnStart() {
  // The handlers keep references to the locator and the manager, so both have to live as long as
  // the buttons can be clicked.
  ServiceLocator& locator = *ServiceLocator::Instance;
  EditorLevelManager& manager = *locator.EditorLevelManager;
  StartMatch3->onClick.Subscribe(this, [&manager] { manager.StartMatch3(); });
  New->onClick.Subscribe(this, [&locator] {
    // The prompt shows two buttons, so the third text and action are empty. The first opens the
    // size panel, the second closes the prompt.
    locator.PromtOverlay->SetButtonTexts("Quit", "Cancel", "")
        .SetButtonActions(
            [&locator] {
              // Over the prompt, which stays open behind it.
              locator.NewLevelPanel->node->SetActive(true);
              locator.NewLevelPanel->node->SetAsLastSibling();
            },
            [&locator] { locator.PromtOverlay->Close(); }, {})
        .Show("Yeni board olusturmak istediginize emin misiniz? Kaydedilmemis degisikleriniz kaybolacaktir.",
              2);
  });
  NewRandom->onClick.Subscribe(this, [&manager] { manager.NewRandom(); });
  Save->onClick.Subscribe(this, [&manager] { manager.SaveNow(); });
  // Goes through New(), which reloads the scene and lets OnStart load the level, instead of
  // filling the present grid.
  LoadLast->onClick.Subscribe(this, [&manager] { manager.New(); });
  // Confirming starts a test batch with the chosen settings. Cancelling does nothing, which also
  // covers a click while there is no level.
  StartTest->onClick.Subscribe(this, [&manager] {
    manager.OpenLevelTestSettingsPanel(
        [&manager](std::shared_ptr<Match3::LevelTestSettings> settings) {
          manager.StartMatch3(std::move(settings));
        },
        [] {});
  });
  Server->onClick.Subscribe(this, [&manager] { manager.OpenServerPanel(); });
  Tutorial->onClick.Subscribe(this, [&locator] {
    // Made active and then moved to the end of its siblings, so it lies over the other panels.
    locator.TutorialPanel->node->SetActive(true);
    locator.TutorialPanel->node->SetAsLastSibling();
  });
  MultiBoard->onClick.Subscribe(this, [&locator] {
    locator.MultiBoardPanel->node->SetActive(true);
    locator.MultiBoardPanel->node->SetAsLastSibling();
  });
}

}  // namespace Match3Editor
