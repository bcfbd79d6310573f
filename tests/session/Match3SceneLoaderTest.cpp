#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "data/logs/LogConstants.h"
#include "engine/Loop.h"
#include "engine/scene/Pool.h"
#include "match3/model/level/LevelData.h"
#include "match3/model/level/LevelManager.h"
#include "tests/support/BoardTest.h"
#include "tests/support/LogRecorder.h"

namespace {

using namespace quimbrell;

class Match3SceneLoaderTest : public BoardTest {
 protected:
  // Gives the levels whose start was logged.
  std::vector<int> Open(std::string previousScene, const std::function<void()>& beforeOpening = {}) {
    options.backend.overrides = R"({"starterSections":{"Common":{"l":3}}})";
    Start<Match3::LevelManager>();
    Get<LoadingManager>()->PreviousScene = std::move(previousScene);
    if (beforeOpening) beforeOpening();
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

// Behind the curtain, so that the build's own frame only takes them.
TEST_F(Match3SceneLoaderTest, TheLevelsCopiesAreMadeOverTheFramesBeforeItsBuild) {
  std::vector<int> idle;  // copies of a square's container, at the end of each frame
  size_t built = 0;
  const engine::Lifetime watching;  // ends before what it writes to
  Open(SceneNames::Main, [&] {
    engine::Loop::On(engine::Phase::EndOfFrame).Subscribe(watching, [&] {
      const engine::Ref<engine::Pool> pool = engine::Pool::Find("Container");
      idle.push_back(pool ? pool->IdleCount() : -1);
    });
    engine::ProjectContext::Get()->Signals().Subscribe<SceneReadySignal>(lifetime,
                                                                         [&] { built = idle.size(); });
  });

  const auto& level = Get<Match3::LevelManager>()->currentLevelData.value();
  const auto squares = std::ranges::count_if(
      level.squares, [](const auto& square) { return square.squareType != Match3::SquareType::None; });
  ASSERT_GE(built, 2u);
  EXPECT_EQ(idle[built - 1], squares);  // the frame before the build
  // Made a few a frame, on more than one.
  EXPECT_GE(std::ranges::count_if(idle, [&](int count) { return count > 0 && count < squares; }), 1);
}

TEST_F(Match3SceneLoaderTest, AsTheFirstSceneItPlaysAGeneratedLevel) {
  EXPECT_THAT(Open(LoadingManager::NoPreviousScene), testing::IsEmpty());
  EXPECT_LE(Get<Match3::LevelManager>()->currentLevelNo, 0);
}

}  // namespace
