#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "data/logs/LogConstants.h"
#include "match3/model/level/LevelManager.h"
#include "tests/support/BoardTest.h"
#include "tests/support/LogRecorder.h"

namespace {

using namespace quimbrell;

class Match3SceneLoaderTest : public BoardTest {
 protected:
  // Gives the levels whose start was logged.
  std::vector<int> Open(std::string previousScene) {
    options.backend.overrides = R"({"starterSections":{"Common":{"l":3}}})";
    Start<Match3::LevelManager>();
    Get<LoadingManager>()->PreviousScene = std::move(previousScene);
    int timesReady = 0;
    engine::ProjectContext::Get()->Signals().Subscribe<SceneReadySignal>(lifetime, [&] { ++timesReady; });
    LogRecorder log;
    OpenScene();
    RunFor(1);
    EXPECT_EQ(timesReady, 1);

    std::vector<int> entered;
    for (const auto& action : log.actions) {
      if (action.actionId == LogConstants::M3_LEVEL_ENTER) entered.push_back(action.itemId);
    }
    return entered;
  }
};

TEST_F(Match3SceneLoaderTest, FromTheCafeItStartsAndLogsThePlayersLevel) {
  EXPECT_THAT(Open(SceneNames::Main), testing::ElementsAre(3));
  EXPECT_EQ(Get<Match3::LevelManager>()->currentLevelNo, 3);
}

TEST_F(Match3SceneLoaderTest, AsTheFirstSceneItPlaysAGeneratedLevel) {
  EXPECT_THAT(Open(LoadingManager::NoPreviousScene), testing::IsEmpty());
  EXPECT_LE(Get<Match3::LevelManager>()->currentLevelNo, 0);
}

}  // namespace
