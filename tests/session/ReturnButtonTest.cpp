#include "match3/model/level/LevelManager.h"
#include "session/leaving/ReturnButton.h"
#include "tests/support/GameTest.h"
#include "tools/leveltest/LevelTestManager.h"

namespace {

using namespace quimbrell;

class ReturnButtonTest : public GameTest {};

// The main scene plays the player's own levels: what the editor handed over is gone before it loads.
TEST_F(ReturnButtonTest, TheWayToTheMainSceneForgetsTheEditorsLevel) {
  Start<Match3::LevelManager>();
  const auto levels = Get<Match3::LevelManager>();
  levels->editorLevelData = Match3::LevelData{.width = 9, .height = 9};
  levels->levelTestSettings = std::make_shared<Match3::LevelTestSettings>();
  const engine::Ref<ReturnButton> button = engine::Node::Create("ReturnButton")->Add<ReturnButton>();
  button->ReturnToMainScene();
  EXPECT_FALSE(levels->editorLevelData.has_value());
  EXPECT_EQ(levels->levelTestSettings, nullptr);
  EXPECT_FALSE(levels->IsEditorMode());
}

}  // namespace
