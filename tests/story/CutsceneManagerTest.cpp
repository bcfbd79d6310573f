/*
 * Plays small fixture cutscenes through the manager and checks what a play leaves behind: the
 * state of its promise, the recorded start and end signals, and the logged messages. The fixtures
 * name test commands that CutsceneRunnerTest.cpp registers. TestInstant, TestRaise and the
 * built-in commands finish inside the play call, so most checks follow at once without a frame
 * step, while TestWait holds a run open until a test completes it. Signals pile up over a whole
 * test, and an expected list therefore covers its earlier plays too.
 */
#include "app/mainscene/MainSceneEventListener.h"
#include "engine/content/Template.h"
#include "story/commands/FlowCommands.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneData.h"
#include "tests/story/StoryTest.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Cutscenes 4 and 5 form a loop: "itself" runs "other", and "other" picks from a list whose one
// name is "itself", so the random choice has a fixed outcome.
constexpr char fixtures[] = R"(
  <Cutscene id="1" name="instant"><data><C id="1" commandName="TestInstant"/></data></Cutscene>
  <Cutscene id="2" name="waits"><data><C id="1" commandName="TestWait"/></data></Cutscene>
  <Cutscene id="3" name="raises">
    <data><C id="1" commandName="TestRaise"/><C id="2" commandName="TestInstant"/></data>
  </Cutscene>
  <Cutscene id="4" name="itself">
    <data><C id="1" commandName="SubCutscene"><parameters><entry key="TaskGroupId" value="other"/></parameters></C></data>
  </Cutscene>
  <Cutscene id="5" name="other">
    <data><C id="1" commandName="RandomCutscene"><parameters><entry key="CutseneNames" value="itself"/></parameters></C>
          <C id="2" commandName="TestInstant"/></data>
  </Cutscene>
)";

class CutsceneManagerTest : public StoryTest {
 protected:
  void SetUp() override {
    Load(fixtures);
    signals = &Record<CutsceneSignal>();
  }

  // Reduces the recorded signals to their flags, true for a start and false for an end, in the
  // order in which they were sent.
  std::vector<bool> Signals() {
    std::vector<bool> started;
    for (const CutsceneSignal& signal : *signals) started.push_back(signal.IsStarted);
    return started;
  }

  std::vector<CutsceneSignal>* signals = nullptr;
};

TEST_F(CutsceneManagerTest, ACutsceneThatCompletesAtOnceSignalsBothEndsInsideThePlay) {
  EXPECT_TRUE(manager->PlayCutsceneByName("instant").IsResolved());
  EXPECT_THAT(Signals(), ElementsAre(true, false));
  EXPECT_FALSE(manager->IsAnyCutsceneRunning());
  // The debug name outlasts the run, so it cannot tell whether a cutscene is still playing.
  EXPECT_EQ(manager->DebugCurrentCutsceneName, "instant");
}

TEST_F(CutsceneManagerTest, ASecondPlayWhileOneRunsIsRefused) {
  const engine::Promise first = manager->PlayCutsceneByName("waits");
  std::string refusal;
  // The text is read right after this call, so a refused play has to hand back a promise that is
  // already rejected.
  manager->PlayCutsceneByName("instant").Catch(lifetime, [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      refusal = e.what();
    }
  });
  EXPECT_EQ(refusal, "CutsceneManager.StartCutscene Current CutsceneState is not Idle");
  // The refused play sent no signal: the one entry is the start of "waits".
  EXPECT_THAT(Signals(), ElementsAre(true));
  EXPECT_EQ(manager->CurrentCutscene()->CutsceneName, "waits");

  // Whoever waits for the first may play the next at once: the manager has let go of it by then.
  bool playedNext = false;
  first.Then(lifetime, [&] { playedNext = manager->PlayCutsceneByName("instant").IsResolved(); });
  // This one call ends "waits", sends its end signal and then runs the callback, which is why the
  // list below reads true, false, true, false.
  manager->CurrentCutscene()->commandList[0]->Complete();
  EXPECT_TRUE(playedNext);
  EXPECT_THAT(Signals(), ElementsAre(true, false, true, false));
}

TEST_F(CutsceneManagerTest, AnUnknownNameOrIdPlaysNothing) {
  // A name or id without a record resolves with a warning; it does not reject as a refused play
  // does.
  EXPECT_TRUE(manager->PlayCutsceneByName("nothing").IsResolved());
  EXPECT_TRUE(manager->PlayCutsceneById(77).IsResolved());
  EXPECT_THAT(Signals(), ElementsAre());
  EXPECT_THAT(Take(DevLogLevel::WARNING), ElementsAre(HasSubstr("Could not find cutscene named:nothing"),
                                                      HasSubstr("Could not find cutscene id:77")));
}

TEST_F(CutsceneManagerTest, ACutsceneIsBuiltByIdFromTheRecordOfThatId) {
  // The second record of a name is found by its id alone.
  auto collection = std::make_shared<CutsceneDataCollection>();
  collection->Cutscenes = {std::make_shared<CutsceneData>(8, "twice"),
                           std::make_shared<CutsceneData>(9, "twice")};
  // Record 9 alone gets a command, so a command count of 1 shows which of the two namesakes was
  // built.
  collection->Cutscenes[1]->data.push_back(std::make_shared<CutsceneCommandData>());
  collection->Cutscenes[1]->data[0]->commandName = "TestInstant";
  // The collection is put together by hand, so this call is made by hand too, once the list is
  // complete and before the first lookup.
  collection->OnAfterDeserialize();
  engine::Container::Current()->Resolve<CutsceneDataManager>()->SetCollection(collection);
  const std::shared_ptr<Cutscene> built = manager->GetCutsceneById(9);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->CutseneId, 9);
  EXPECT_EQ(built->commandList.size(), 1u);
  EXPECT_EQ(manager->GetCutscene("twice")->CutseneId, 8);
  EXPECT_FALSE(manager->GetCutsceneById(10));
}

TEST_F(CutsceneManagerTest, ACommandThatRaisesDoesNotKeepTheCutsceneCurrent) {
  EXPECT_TRUE(manager->PlayCutsceneByName("raises").IsResolved());
  EXPECT_FALSE(manager->IsAnyCutsceneRunning());
  EXPECT_THAT(Signals(), ElementsAre(true, false));
  EXPECT_THAT(Take(DevLogLevel::ERROR), ElementsAre(HasSubstr("Cutscene Promise Catch: raises")));
  EXPECT_TRUE(manager->PlayCutsceneByName("instant").IsResolved());
}

TEST_F(CutsceneManagerTest, ACutsceneThatReachesItselfIsBuiltOnceAndPlays) {
  // itself -> other -> itself: the inner one is left out.
  EXPECT_TRUE(manager->PlayCutsceneById(4).IsResolved());
  // One error for the whole loop: the play still resolves, with a single pair of signals.
  EXPECT_THAT(Take(DevLogLevel::ERROR), ElementsAre(HasSubstr("itself reaches itself")));
  EXPECT_THAT(Signals(), ElementsAre(true, false));
}

TEST_F(CutsceneManagerTest, ACutsceneThatReachesItselfIsReplayedOnceAtStart) {
  // The replay builds without reading parameters, so the sub-cutscenes are built only as they run.
  CutsceneCommand::Factory::ProcessCommandData = false;
  const std::shared_ptr<Cutscene> replay = manager->GetCutscene("itself");
  replay->executionMode = ExecutionMode::Startup;
  EXPECT_TRUE(replay->Start().IsResolved());
  // The flag is static and would carry over into later tests. It is put back only after the start,
  // because the sub-cutscenes are built during it.
  CutsceneCommand::Factory::ProcessCommandData = true;
  EXPECT_THAT(Take(DevLogLevel::ERROR), ElementsAre(HasSubstr("itself reaches itself")));
}

TEST_F(CutsceneManagerTest, PauseHoldsTheRunAndResumeLetsItEnd) {
  manager->PlayCutsceneByName("waits");
  EXPECT_TRUE(manager->PauseCutscene());
  // A second pause reports false because the run is already held.
  EXPECT_FALSE(manager->PauseCutscene());
  manager->CurrentCutscene()->commandList[0]->Complete();
  EXPECT_TRUE(manager->IsAnyCutsceneRunning());
  manager->ResumeCutscene();
  EXPECT_FALSE(manager->IsAnyCutsceneRunning());
}

TEST_F(CutsceneManagerTest, TheMainSceneLetsGoOfItsPopupHoldsWhenASwitchEndsItMidCutscene) {
  AddMarkup(R"(<Template name="Listening"><Node component="MainSceneEventListener"/></Template>)");
  const auto listener = engine::Instantiate("Listening", engine::Scenes::FindNode("DialogCanvas"))
                            ->Get<MainSceneEventListener>();
  Step();
  manager->PlayCutsceneByName("waits");
  ASSERT_EQ(listener->HeldLocks(), 1);
  // Empties the error log, so that the check at the end sees just the error from the lock's
  // removal.
  TakeLog(engine::LogType::Error);

  // The café goes while its cutscene plays: queued popups must show again in the next scene.
  engine::Scenes::Unload("Story");
  Step(2);
  ASSERT_FALSE(listener);
  // Removing the lock by hand must fail: the error about the unknown key shows that the listener
  // had already given it up.
  popups->RemoveQueueLock(MainSceneEventListener::CutsceneLock);
  EXPECT_THAT(TakeLog(engine::LogType::Error),
              ElementsAre(HasSubstr("key cutscene is not in the dictionary.")));
}

}  // namespace
}  // namespace quimbrell
