/*
 * Lets the autoplay agents loose on small written boards and judges them by the moves left, the
 * goals collected and the state the board ends in. The agents are reached through the
 * AutoPlayManager instance, and a board has to be set up with Play before one starts. The last
 * test needs no board and covers how AutoPlayer picks its item index.
 */
#include "match3/rules/state/StateManager.h"
#include "tests/support/BoardTest.h"
#include "tools/autoplay/AgentUtils.h"
#include "tools/autoplay/Agents.h"
#include "tools/autoplay/AutoPlayManager.h"
#include "tools/autoplay/AutoPlayer.h"

namespace Match3 {
namespace {

class AgentTest : public BoardTest {
 protected:
  // The six moves are what the tests count against: MovesLeft of 5 means that one move was made, 0
  // that the level was played out.
  static constexpr const char* openBoard =
      "colors r b y g\nspawn top\ngoal o 9\nmoves 6\ngrid\n"
      "? ? ? ? ? ? ? / ? ? ? ? ? ? ? / ? ? ? ? ? ? ? / ? ? ? ? ? ? ? / ? ? ? ? ? ? ?";
  static AutoPlayManager& AutoPlay() { return *AutoPlayManager::Instance; }
};

TEST_F(AgentTest, EveryAgentPlaysALevelToItsEnd) {
  idleChecks = true;
  for (const AgentType agent : engine::EnumValues<AgentType>()) {
    SCOPED_TRACE(engine::EnumName(agent));
    Play(openBoard);
    AutoPlay().Start(agent);
    EXPECT_TRUE(RunUntil([] { return !AutoPlay().IsPlaying(); }, 120));
    EXPECT_EQ(MovesLeft(), 0);
  }
}

TEST_F(AgentTest, StartingAnAgentStopsTheOneThatPlays) {
  Play(openBoard);
  AutoPlay().StartSemiPro();
  AutoPlay().StartProfessional();
  // SemiPro has made its first move by now, so 6 - 1 = 5 must still stand after 20 seconds in
  // which neither agent may move.
  AutoPlay().Terminate();
  RunFor(20);
  EXPECT_EQ(MovesLeft(), 5);
}

// While none plays the manager holds the idle agent, which is done as soon as it is started.
TEST_F(AgentTest, TheIdleAgentStandsInWhileNonePlays) {
  Play(openBoard);
  const auto isIdle = [] { return static_cast<bool>(AutoPlay().ActiveAgent().As<NullAgent>()); };
  EXPECT_TRUE(isIdle());
  AutoPlay().StartSemiPro();
  EXPECT_FALSE(isIdle());
  AutoPlay().Clear();
  EXPECT_TRUE(isIdle());
  EXPECT_FALSE(AutoPlay().IsPlaying());

  int completed = 0, aboutToLose = 0;
  AutoPlay().ActiveAgent()->StartPlay([&] { ++completed; }, [&] { ++aboutToLose; });
  // Ending an agent that is already done must not report a second time, so completed stays at 1.
  AutoPlay().ActiveAgent()->Terminate();
  RunFor(5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(aboutToLose, 0);
  EXPECT_EQ(MovesLeft(), 5);  // SemiPro's first move, made at once: the idle agent makes none
}

TEST_F(AgentTest, AggressiveWinsOutrightInPlaceOfItsLastMove) {
  idleChecks = true;
  Play(openBoard);
  AutoPlay().StartAggressive();
  EXPECT_TRUE(RunUntil([] { return StateManager::Instance->HasEnded(); }, 120));
  EXPECT_EQ(StateManager::Instance->state, BoardState::Complete);
}

TEST_F(AgentTest, ProfessionalGoesForTheGoal) {
  Play("goal box 1\ngrid\nr r b r . g g y g / . . . . . box . . .");
  // The agent is asked for a single move directly, without being started, so the box has to fall
  // to that one move.
  AutoPlay().AgentOf(AgentType::Professional)->MakeMove();
  RunFor(2);
  EXPECT_EQ(Collected(TargetType::Box), 1);
}

TEST_F(AgentTest, APowerUpIsTriedWhereItStandsAndAfterEachOpenSwap) {
  Play("bomb r rainbow / box b g");
  AgentUtils::CalculateFeatures();
  // The bomb has two candidates: its own cell and the swap with r beside it. The box below it
  // takes no swap.
  EXPECT_EQ(AgentUtils::PowerUpHintToMoveTuple(At(0, 1)).size(), 2u);
  EXPECT_EQ(AgentUtils::PowerUpHintToMoveTuple(At(2, 1)).size(), 1u);
}

TEST(AutoPlayerTest, TheSkinChoiceIsTheOneAskedForOrOneOfTheFirstTwo) {
  using quimbrell::AutoPlayer;
  std::set<int> drawn;
  AutoPlayer::ItemIndex = 0;
  // A hundred draws make it as good as certain that both 0 and 1 turn up.
  for (int i = 0; i < 100; ++i) drawn.insert(AutoPlayer::GetItemIndex());
  EXPECT_EQ(drawn, (std::set{0, 1}));
  for (const int choice : {1, 2, 3}) {
    // Choices count from one and the result from zero, so 3 gives 2; a choice of 0 leaves it to
    // the draw.
    AutoPlayer::ItemIndex = choice;
    EXPECT_EQ(AutoPlayer::GetItemIndex(), choice - 1);
  }
  // The index is static and would carry over into later tests.
  AutoPlayer::ItemIndex = 0;
}

}  // namespace
}  // namespace Match3
