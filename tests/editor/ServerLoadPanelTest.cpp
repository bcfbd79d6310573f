// The server panel as the editor's screen works it.
#include <gmock/gmock.h>

#include "app/loading/LoadingManager.h"
#include "editor/content/BaseContentHelper.h"
#include "editor/content/LevelApiRequester.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/ServerLoadPanel.h"
#include "editor/ui/ServiceLocator.h"
#include "tests/app/AppTest.h"
#include "tests/support/ScriptedServer.h"

namespace {

using namespace Match3Editor;
namespace SceneNames = quimbrell::SceneNames;

class ServerLoadPanelTest : public AppTest {
 protected:
  ~ServerLoadPanelTest() override { BaseContentHelper::baseUrlOverride.clear(); }

  // The editor's screen, once a locator other than `before` has started and the curtain has gone.
  engine::Ref<ServiceLocator> AwaitEditor(const engine::Ref<ServiceLocator>& before) {
    const bool isOpen = RunUntil(
        [&] {
          return ServiceLocator::Instance && ServiceLocator::Instance != before &&
                 !engine::Inject<quimbrell::LoadingManager>()->IsLoading();
        },
        60);
    if (!isOpen) throw engine::Error("The editor never opened");
    RunFor(0.5);
    return ServiceLocator::Instance;
  }

  ScriptedServer server;  // catches what the panel sends, where it says so
};

// An update that the transport still re-sends after the level was played and the editor came back must not
// undo the designer's next one. Two updates of a stored record, made in two scenes of the editor, are caught
// on their way and then reach the game's backend newest first, as a late re-send would: the newer stays.
TEST_F(ServerLoadPanelTest, AnUpdateFromAnEarlierSceneReachingTheServerLateUndoesNoNewerOne) {
  Boot();
  const engine::Inject<quimbrell::LoadingManager> loading;
  ASSERT_TRUE(RunUntil([&] { return !loading->IsLoading(); }));
  loading->Load(SceneNames::Match3Editor);
  engine::Ref<ServiceLocator> locator = AwaitEditor({});

  LevelApiRequester requester;
  std::optional<Level> record;
  requester.Create("7", "Master", "", "ann", "NormalLevel", {}, lifetime,
                   [&](const Level& stored) { record = stored; });
  ASSERT_TRUE(RunUntil([&] { return record.has_value(); }));

  BaseContentHelper::baseUrlOverride = server.Url();
  for (const int levelNo : {8, 9}) {
    record->levelNo = levelNo;
    locator->EditorLevelManager->SetLevel(*record);
    locator->EditorLevelManager->SaveNow();
    locator->ServerLoadPanel->UpdateSave();
    ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == std::size_t(levelNo - 7); }));
    locator->EditorLevelManager->New();
    locator = AwaitEditor(locator);
  }

  BaseContentHelper::baseUrlOverride.clear();
  const std::vector<ScriptedServer::Request> updates = server.Requests();
  int answers = 0;
  for (const std::size_t newestFirst : {1, 0}) {
    const ScriptedServer::Request& update = updates.at(newestFirst);
    ASSERT_EQ(update.target, fmt::format("/editor/levels/{}", record->id));
    LevelApiRequester::Helper().Send(
        NimbCore::Method::PUT, update.target, update.body, [&](const std::string&) { ++answers; }, {}, {},
        update.headers.First("Idempotency-Key").value_or(""));
    const int answered = answers + 1;
    ASSERT_TRUE(RunUntil([&] { return answers == answered; }));
  }
  std::optional<Level> kept;
  requester.Read(record->id, lifetime, [&](const Level& stored) { kept = stored; });
  ASSERT_TRUE(RunUntil([&] { return kept.has_value(); }));
  EXPECT_EQ(kept->levelNo, 9);
}

}  // namespace
