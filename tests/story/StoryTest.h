#pragma once

#include "engine/scene/Scenes.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogData.h"
#include "story/dialogs/DialogManager.h"
#include "tests/core/CoreTest.h"
#include "tests/support/LogRecorder.h"

// The real project with a scene that has the cutscenes and the dialogs, and a canvas for the dialog window.
// Catalogues written in the test take the place of the packed ones.
class StoryTest : public CoreTest {
 protected:
  // `cutscenes` holds <Cutscene> records in the catalogue's own markup, `dialogs` <Dialog> records.
  void Load(std::string_view cutscenes = "", std::string_view dialogs = "") {
    Launch();
    AddMarkup(fmt::format(R"(
      <CutsceneDataCollection name="TestCutscenes"><Cutscenes>{}</Cutscenes></CutsceneDataCollection>
      <DialogCollection name="TestDialogues"><Dialogs>{}</Dialogs></DialogCollection>
      <Scene name="Story">
        <SceneContext><CutsceneInstaller/><DialogInstaller/></SceneContext>
        <Canvas name="DialogCanvas" order="20"/>
      </Scene>)",
                          cutscenes, dialogs));
    Create();
    AwaitManagers();
    Start<quimbrell::CutsceneDataManager, quimbrell::DialogDataManager>();
    Get<quimbrell::CutsceneDataManager>()->SetCollection(
        engine::Assets::Find<quimbrell::CutsceneDataCollection>("TestCutscenes"));
    Get<quimbrell::DialogDataManager>()->SetCollection(
        engine::Assets::Find<quimbrell::DialogCollection>("TestDialogues"));
    engine::Scenes::Load("Story");
    Step();
    manager = engine::Container::Current()->Resolve<quimbrell::CutsceneManager>();
    dialogManager = engine::Container::Current()->Resolve<quimbrell::DialogManager>();
    ASSERT_TRUE(RunUntil([&] { return manager->IsReady() && dialogManager->IsReady(); }));
    TakeLog(engine::LogType::Error);
    logs.dev.clear();
  }

  template <class Signal>
  std::vector<Signal>& Record() {
    static std::vector<Signal> seen;
    seen.clear();
    engine::Container::Current()->Signals().Subscribe<Signal>(lifetime,
                                                              [](const Signal& s) { seen.push_back(s); });
    return seen;
  }

  // The developer messages of a level and above, taken away.
  std::vector<std::string> Take(quimbrell::DevLogLevel level) {
    std::vector<std::string> taken;
    for (const auto& entry : logs.dev) {
      if (entry.level == level) taken.push_back(entry.message);
    }
    std::erase_if(logs.dev, [&](const auto& entry) { return entry.level == level; });
    return taken;
  }

  LogRecorder logs;
  engine::Ref<quimbrell::CutsceneManager> manager;
  engine::Ref<quimbrell::DialogManager> dialogManager;
};
