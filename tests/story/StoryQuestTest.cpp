/*
 * Checks how quests, tasks, episodes and countdowns move the story on and which cutscenes they
 * play, from the graph and catalogue indexes up to whole stretches of the story. Most tests load a
 * story, push it with CompleteTask, AcceptQuest and EndCutscene, and then compare Current(), the
 * running cutscene or "-" for none, and States(), the active quests with their states. The order
 * of these calls matters, because a follow-up scene or quest often waits for the running cutscene
 * to end. A second LoadStory in the same test acts as a later start of the game on the progress
 * left by the first.
 */
#include "tests/story/StoryQuestTest.h"

#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/records/Xml.h"
#include "engine/world/WorldAnchor.h"
#include "story/quests/ClanQuest.h"
#include "story/tasks/TimedQuestMapIndicator.h"
#include "world/items/MapItemVisualController.h"

namespace quimbrell {
namespace {

using enum QuestStateType;
using testing::ElementsAre;
using testing::IsEmpty;

// The story's own managers beside a quest engine of their own, on the catalogues the test has mounted.
class StoryQuestTestInstaller : public engine::Installer {
  // The test's loader is bound under IAssetLoader, so code that asks for the interface receives
  // the mounted catalogues.
  void InstallBindings(engine::Container& container) override {
    container.Bind<StoryTestAssetLoader>(ResourcesAssetLoader::Settings()).As<IAssetLoader>();
    container.Bind<QuestManager>();
    container.Bind<ExtendedQuestDataManager>();
    container.Bind<ExtendedQuestManager>();
  }
};

ENGINE_COMPONENT(StoryQuestTestInstaller);

// Keeps the order of the nodes, as the tests compare sequences and not just sets.
std::vector<int> Ids(const std::vector<StoryQuest>& nodes) {
  std::vector<int> ids;
  for (const StoryQuest& node : nodes) ids.push_back(node.QuestId);
  return ids;
}

// Makes a new node on each call. The graph tests pass separate copies of the same quest, so the
// graph has to match nodes by value and not by address.
StoryQuest Q(int id, int area = 0, int episode = 1) { return {id, area, episode, false}; }

TEST(StoryGraphTest, AncestorsComeRootsFirstAndAreKept) {
  // A requires nothing, B and C require A, D requires B and C; B is added before C.
  StoryQuestGraph graph(4);
  graph.Add(Q(1), Q(2));
  graph.Add(Q(1), Q(3));
  graph.Add(Q(2), Q(4));
  graph.Add(Q(3), Q(4));
  // Quest 1 is the root and comes first. Its children 2 and 3 follow in the reverse of the order
  // they were added, and quest 4 itself is left out.
  EXPECT_THAT(Ids(graph.ListToRoot(Q(4))), ElementsAre(1, 3, 2));
  EXPECT_THAT(Ids(graph.GetStartNodes()), ElementsAre(1));
  EXPECT_THAT(graph.ListToRoot(Q(1)), IsEmpty());
  // Compares addresses, not contents: the second call has to return the list made by the first.
  EXPECT_EQ(&graph.ListToRoot(Q(4)), &graph.ListToRoot(Q(4)));

  StoryQuestGraph chain(3);
  // The links are added from the end of the chain, so the root is not known until the second Add.
  chain.Add(Q(2), Q(3));
  chain.Add(Q(1), Q(2));
  chain.Add(Q(3), Q(3));  // logged, and not related
  EXPECT_THAT(Ids(chain.ListToRoot(Q(3))), ElementsAre(1, 2));
  // Unlike ListToRoot, this list gives no root-first order: quest 3, the end of the chain, stands
  // first.
  EXPECT_THAT(Ids(chain.UnorderedNodeList()), ElementsAre(3, 2, 1));
}

TEST_F(StoryQuestTest, CataloguesBuildTheirIndexes) {
  LoadStory();
  const auto& tasks = *storyQuests->StoryTasks;
  EXPECT_EQ(tasks.getStoryTaskByTaskId(41).Percentage, 10);
  // An unknown task id throws instead of giving back an empty record.
  EXPECT_THROW(tasks.getStoryTaskByTaskId(99), std::out_of_range);

  StoryQuestCollection story;
  // The fields are quest, area, episode and the last-quest flag. The list was filled in code, so
  // OnAfterDeserialize has to be called by hand to build the indexes.
  story.StoryQuests = {{1, 2, 3, false}, {2, 1, 4, true}, {3, 2, 5, false}, {4, 2, 5, true}};
  story.OnAfterDeserialize();
  ASSERT_EQ(story._areaEpisodes.size(), 2u);
  EXPECT_EQ(story._areaEpisodes[0].first, 2);
  // Areas keep the order in which they first appear, so area 2 comes before area 1. Episode 5 is
  // listed by quests 3 and 4 but is entered once.
  EXPECT_THAT(story._areaEpisodes[0].second, ElementsAre(3, 5));
  EXPECT_EQ(story.DetailedDic.begin()->first, 1);
  // Only quests flagged as last are indexed: episode 3 has none and is missing, while episode 5
  // leads to quest 4.
  EXPECT_FALSE(story.EpisodeLastQuest.contains(3));
  EXPECT_EQ(story.EpisodeLastQuest.at(5), 4);
  // The two lookups differ for an unknown area: this one returns null, the next one throws.
  EXPECT_EQ(story.GetAreaEpisodes(7), nullptr);
  EXPECT_THROW(story.GetStoryQuestsByArea(7), std::out_of_range);

  EpisodeDataCollection episodes;
  episodes.episodeList.resize(3);
  episodes.episodeList[0] = {.episodeNo = 3, .areaNo = 2};
  episodes.episodeList[1] = {.episodeNo = 5, .areaNo = 2};
  episodes.episodeList[2] = {.episodeNo = 4, .areaNo = 1};
  episodes.OnAfterDeserialize();
  // Area 2 has episodes 3 and 5, so 5 closes it; area 1 has only episode 4, which closes it too.
  // That gives false, true, true for episodes 3, 4 and 5.
  EXPECT_EQ(episodes._lastEpisodeOfArea.at(2)->episodeNo, 5);
  EXPECT_THAT((std::array{episodes.GetEpisodeByNo(3)->IsEndOfArea, episodes.GetEpisodeByNo(4)->IsEndOfArea,
                          episodes.GetEpisodeByNo(5)->IsEndOfArea}),
              ElementsAre(false, true, true));
}

TEST(ClanQuestTest, AClubQuestReadsItsTasksFromOneTasksElementAndWritesThemBack) {
  // Task 71 leaves out most attributes and all child elements, so the reader has to accept a task
  // with little more than an id.
  const auto clubs = engine::FromXml<ClanQuestCollection>(R"(
    <ClanQuestCollection>
      <ClanQuestList>
        <ClanQuest Id="7">
          <Tasks>
            <Task Id="70" Type="1" Order="1" Time="3600" ParameterMultiplier="2">
              <TaskParameters><TaskParameter Key="Target" Value="40"/></TaskParameters>
              <ProgressReward><ExchangeData t="Score" st="1" v="50"/></ProgressReward>
              <CompleteReward><ExchangeData t="Score" st="1" v="300"/><ExchangeData t="Booster" st="4" v="1"/>
              </CompleteReward>
            </Task>
            <Task Id="71" Order="2"/>
          </Tasks>
        </ClanQuest>
      </ClanQuestList>
    </ClanQuestCollection>)");
  ASSERT_EQ(clubs.ClanQuestList.size(), 1u);
  const ClanQuest& quest = clubs.ClanQuestList[0];
  EXPECT_EQ(quest.Id, 7);
  ASSERT_EQ(quest.Tasks.size(), 2u);
  const ClanTask& task = quest.Tasks[0];
  EXPECT_EQ(task.Id, 70);
  EXPECT_EQ(task.Time, 3600);
  EXPECT_EQ(task.ParameterMultiplier, 2);
  ASSERT_EQ(task.TaskParameters.size(), 1u);
  EXPECT_EQ(task.TaskParameters[0].Value, "40");
  // The t attribute picks the kind of reward and st the value within it: "Score" with 1 reads as
  // coins, "Booster" with 4 as the hammer.
  EXPECT_THAT(task.ProgressReward, ElementsAre(ExchangeData::Of(ScoreType::Coin, 50)));
  EXPECT_THAT(task.CompleteReward,
              ElementsAre(ExchangeData::Of(ScoreType::Coin, 300), ExchangeData::Of(BoosterType::Hammer, 1)));
  EXPECT_EQ(quest.Tasks[1].Order, 2);
  // Writes to XML, reads back and compares both sides as JSON text. A field that the JSON leaves
  // out would not be covered by this check.
  EXPECT_EQ(engine::ToJson(engine::FromXml<ClanQuestCollection>(engine::ToXml(clubs))),
            engine::ToJson(clubs));
}

TEST_F(StoryQuestTest, AQuestListedAgainUnderAnotherEpisodeIsLeftOutOfTheGraphs) {
  LoadStory(defaultQuests, R"(
    <StoryQuestCollection name="StoryQuests">
      <StoryQuests QuestId="1" AreaNo="0" EpisodeNo="1"/>
      <StoryQuests QuestId="2" AreaNo="0" EpisodeNo="1"/>
      <StoryQuests QuestId="3" AreaNo="0" EpisodeNo="1" IsLastQuest="true"/>
      <StoryQuests QuestId="4" AreaNo="1" EpisodeNo="2" IsLastQuest="true"/>
      <StoryQuests QuestId="2" AreaNo="1" EpisodeNo="2"/>
    </StoryQuestCollection>)");
  // Quest 2 counts under episode 2, whose graph was sized for two quests, and its first listing is skipped.
  EXPECT_EQ(storyQuests->StoryQuests->GetEpisodeGraph(1)->Count(), 2);
  // Episode 1 keeps quests 1 and 3, and episode 2 holds quest 4 and the relisted quest 2. The
  // doubled listing is also reported as an error during the load.
  EXPECT_EQ(storyQuests->StoryQuests->GetEpisodeGraph(2)->Count(), 2);
  EXPECT_THAT(startErrors, testing::Contains(testing::HasSubstr("listed again")));
}

TEST_F(StoryQuestTest, AFreshPlayerStartsInTheFirstEpisodeAndItsArea) {
  LoadStory();
  EXPECT_EQ(storyQuests->ActiveEpisodeNo, 1);
  EXPECT_EQ(storyQuests->ActiveAreaNo, 0);
  EXPECT_EQ(storyQuests->EpisodeCompletePercentage, 0);
  // States() writes a quest's id and state followed by a space, which is why the expected text
  // ends in one.
  EXPECT_EQ(States(), "1New ");
  // Its only quest is running with its first task in progress: the history is that task's pre-scene.
  EXPECT_THAT(storyQuests->GetCompletedCutSceneList(), ElementsAre("pre11"));
  // The history is returned by reference and kept while nothing changes, so two calls in a row
  // give the same list.
  EXPECT_EQ(&storyQuests->GetCompletedCutSceneList(), &storyQuests->GetCompletedCutSceneList());
  const auto section = Get<DataManager>()->GetData<NimbEpisodicQuestsData>();
  EXPECT_EQ(section->ActiveEpisodeNo, 1);
}

TEST_F(StoryQuestTest, PayingATaskPlaysItsPostSceneThenTheNextTasksPreScene) {
  LoadStory();
  std::vector<std::string> free;
  // Records what is playing at the moment the game is reported free. "-" shows that the report
  // comes after the cutscene is gone, and the empty list before it that none comes between two
  // chained scenes.
  storyQuests->OnGameStateFree.Subscribe(lifetime, [&] { free.push_back(Current()); });
  storyQuests->CompleteTask(TaskOf(11));
  EXPECT_EQ(Current(), "post11");
  EndCutscene();
  EXPECT_EQ(Current(), "pre12");
  EXPECT_THAT(free, IsEmpty());
  EndCutscene();
  EXPECT_THAT(free, ElementsAre("-"));
  EXPECT_THAT(storyQuests->GetCompletedCutSceneList(), ElementsAre("pre11", "post11", "pre12"));

  // The last task has no post scene: the quest is not finished yet when the next ones are looked for.
  storyQuests->CompleteTask(TaskOf(12));
  EXPECT_EQ(Current(), "-");
  EXPECT_EQ(States(), "1Finished ");
  storyQuests->AcceptQuest(QuestOf(1));
  // Accepting quest 1 leaves the episode at 60. Quest 2 brings it to 100 in the test of the
  // episode's last quest, while quest 3 is still open.
  EXPECT_EQ(storyQuests->EpisodeCompletePercentage, 60);
  EXPECT_EQ(States(), "1Accepted 2New ");
  EXPECT_THAT(storyQuests->GetCompletedCutSceneList(), ElementsAre("pre11", "post11", "pre12", "pre21"));
}

TEST_F(StoryQuestTest, ABackTraceLeavesEachTaskItsOwnRecord) {
  // Quest 1 lists its second task first; the quest engine's tasks point at their records in that list.
  LoadStory(R"(
    <Quest Id="1" TypeId="1" Name="q1"><Requirements Type="Level" Value="1"/><Pay id="12" order="2"/><Pay id="11" order="1"/></Quest>
    <Quest Id="2" TypeId="1" Name="q2"><Requirements Type="Quest" Value="1"/><Pay id="21" order="1"/></Quest>
    <Quest Id="3" TypeId="1" Name="q3"><Requirements Type="Quest" Value="2"/><Pay id="31" order="1"/></Quest>
    <Quest Id="4" TypeId="1" Name="q4"><Requirements Type="Quest" Value="3"/><Pay id="41" order="1"/></Quest>)");
  // The developer menu's jump to a quest traces the running one back, itself included.
  EXPECT_THAT(storyQuests->GetBackTraceCutScenes(1, true), ElementsAre("pre11", "post11", "pre12"));
  // The records lie in the order 12, 11, and the tasks point into that list. Were the trace to
  // sort it in place, the pointer of task 11 would read the record of task 12 and play the wrong
  // scenes.
  EXPECT_EQ(TaskOf(11).TaskInfo->Id, 11);
  EXPECT_EQ(TaskOf(12).TaskInfo->Id, 12);
  storyQuests->CompleteTask(TaskOf(11));
  EXPECT_EQ(Current(), "post11");
  EndCutscene();
  EXPECT_EQ(Current(), "pre12");
}

TEST_F(StoryQuestTest, TheEpisodesLastQuestCompletesItAtFullProgressAndTheNextOpensTheNextArea) {
  LoadStory();
  std::vector<int> areas;
  storyQuests->OnActiveAreaChanged.Subscribe(lifetime,
                                             [&](int area, ActiveQuest&) { areas.push_back(area); });
  std::vector<int> completed;
  storyQuests->OnEpisodeComplete.Subscribe(lifetime, [&](const EpisodeData& episode, ActiveQuest& quest) {
    completed.push_back(episode.episodeNo);
  });
  storyQuests->CompleteTask(TaskOf(11));
  // Two scenes have to end before the next payment: post11, and pre12 which follows it.
  EndCutscene();
  EndCutscene();
  storyQuests->CompleteTask(TaskOf(12));
  storyQuests->AcceptQuest(QuestOf(1));
  storyQuests->CompleteTask(TaskOf(21));
  EndCutscene();
  // After its post scene the quest is finished, so the one that requires it starts with its pre-scene.
  EXPECT_EQ(Current(), "pre31");
  EndCutscene();
  storyQuests->AcceptQuest(QuestOf(2));
  EXPECT_EQ(storyQuests->EpisodeCompletePercentage, 100);
  storyQuests->CompleteTask(TaskOf(31));
  EXPECT_EQ(Current(), "post31");
  EndCutscene();
  // The episode is reported once, after post31 has ended. Quest 3 is then Finished but not
  // Accepted, and quest 4 has not started yet.
  EXPECT_THAT(completed, ElementsAre(1));
  EXPECT_EQ(States(), "1Accepted 2Accepted 3Finished ");

  // The episode popup asks for the next quests once it closes.
  storyQuests->ActivateNextQuest();
  EXPECT_EQ(Current(), "pre41");
  // Just one change is seen, to area 1. The move to a new episode also sets the progress back to
  // 0.
  EXPECT_THAT(areas, ElementsAre(1));
  EXPECT_EQ(storyQuests->ActiveEpisodeNo, 2);
  EXPECT_EQ(storyQuests->EpisodeCompletePercentage, 0);
  EXPECT_TRUE(storyQuests->IsLastAreaQuest(3));
  EXPECT_FALSE(storyQuests->IsLastAreaQuest(2));
}

TEST_F(StoryQuestTest, BelowFullProgressTheLastQuestOnlyAsksForTheNextQuests) {
  LoadStory();
  std::vector<int> completed;
  storyQuests->OnEpisodeComplete.Subscribe(lifetime, [&](const EpisodeData& episode, ActiveQuest& quest) {
    completed.push_back(episode.episodeNo);
  });
  // Starts quest 3 directly, without quests 1 and 2, so the progress can be set by hand to just
  // below full.
  quests->ActivateQuest(*quests->questCollection->FindQuestById(3));
  storyQuests->EpisodeCompletePercentage = 90;
  storyQuests->CompleteTask(TaskOf(31));
  EndCutscene();
  EXPECT_THAT(completed, IsEmpty());
  // No episode is reported, so no popup would ask for the next quest; the story asks by itself and
  // pre41 starts.
  EXPECT_EQ(Current(), "pre41");
}

TEST_F(StoryQuestTest, AcceptingAQuestOfAnotherEpisodeLeavesTheProgressAlone) {
  LoadStory();
  storyQuests->EpisodeCompletePercentage = 40;
  // Built by hand and put into the list because ActivateQuest would make episode 2 the active one,
  // as the next test shows, and quest 4 would no longer belong to another episode.
  auto other = std::make_shared<ActiveQuest>(*quests);
  other->Id = 4;
  quests->activeQuestCollection.ActiveQuestList.push_back(other);
  other->ChangeState(Accepted);
  EXPECT_EQ(storyQuests->EpisodeCompletePercentage, 40);
}

TEST_F(StoryQuestTest, StartUpAcceptsWhatEarlierEpisodesLeftOpen) {
  LoadStory();
  // A save from a later point: the episode-2 quest runs while episode 1 was never closed.
  quests->ActivateQuest(*quests->questCollection->FindQuestById(4));
  EXPECT_EQ(storyQuests->ActiveEpisodeNo, 2);
  // Starts again on the state just made, which is where the open quests of episode 1 are closed.
  LoadStory();
  EXPECT_EQ(storyQuests->ActiveEpisodeNo, 2);
  EXPECT_EQ(storyQuests->ActiveAreaNo, 1);
  // The quests stand in the order they joined the list: 1 and 4 were there before the second
  // start, 2 and 3 were added by it.
  EXPECT_EQ(States(), "1AutoAccepted 4New 2AutoAccepted 3AutoAccepted ");
  // The history is filled in as if the skipped quests had been played, with the start and time-up
  // scenes of the timed task 21, and ends with the running quest's pre-scene.
  EXPECT_THAT(storyQuests->GetCompletedCutSceneList(),
              ElementsAre("pre11", "post11", "pre12", "pre21", "start21", "up21", "post21", "pre31", "post31",
                          "pre41"));
}

TEST_F(StoryQuestTest, ATimedTaskCountsDownAndItsTimeUpSceneWaitsForTheRunningCutscene) {
  LoadStory();
  ReachTheTimedTask();

  bool continued = false;
  // The callback runs once the start scene has ended, while the countdown begins at once, behind
  // that scene.
  storyQuests->StartQuestTimer(TaskOf(21), [&] { continued = true; });
  EXPECT_EQ(TaskOf(21).State, TaskState::InCountdown);
  EXPECT_EQ(Current(), "start21");
  const auto left = storyQuests->GetCountdownFinishTimeOfTask(TaskOf(21)) - engine::Time::UtcNow();
  EXPECT_NEAR(engine::ToSeconds(left), 90, 1);
  EXPECT_TRUE(storyQuests->IsAnyTimedTaskRunning());
  EndCutscene();
  EXPECT_TRUE(continued);
  EXPECT_THAT(storyQuests->GetCompletedCutSceneList(),
              ElementsAre("pre11", "post11", "pre12", "pre21", "start21"));

  std::vector<int> ended;
  storyQuests->OnTimedTaskComplete.Subscribe(lifetime, [&](int id) { ended.push_back(id); });
  // Any scene would do here; it only has to be running when the time is up.
  manager->PlayCutsceneByName("pre41");
  // One second more than the 90 of the countdown, followed by a second of running time in which
  // the timers can notice it.
  Away(91);
  RunFor(1);
  // The end of the countdown is reported at once, and only its scene up21 waits for pre41 to
  // finish.
  EXPECT_THAT(ended, ElementsAre(21));
  EXPECT_EQ(Current(), "pre41");
  EndCutscene();
  EXPECT_EQ(Current(), "up21");
  EndCutscene();
  storyQuests->RefreshTimedTaskStatus(TaskOf(21));
  EXPECT_EQ(TaskOf(21).State, TaskState::CountdownFinish);
  EXPECT_FALSE(storyQuests->IsAnyTimedTaskRunning());
  EXPECT_THAT(storyQuests->GetCompletedCutSceneList(),
              ElementsAre("pre11", "post11", "pre12", "pre21", "start21", "up21"));

  // Done: its time-up scene stays in the history, before its post scene.
  storyQuests->CompleteTask(TaskOf(21));
  EndCutscene();
  EXPECT_THAT(storyQuests->GetCompletedCutSceneList(),
              ElementsAre("pre11", "post11", "pre12", "pre21", "start21", "up21", "post21", "pre31"));
}

TEST_F(StoryQuestTest, ACountdownEndingDuringALevelPlaysItsTimeUpSceneOnceTheCafeIsBack) {
  LoadStory();
  ReachTheTimedTask();
  // Passes no callback, which StartQuestTimer accepts.
  storyQuests->StartQuestTimer(TaskOf(21), nullptr);
  EndCutscene();
  std::vector<int> ended;
  storyQuests->OnTimedTaskComplete.Subscribe(lifetime, [&](int id) { ended.push_back(id); });
  // A level takes the café's place: its scene has no cutscenes.
  AddMarkup(R"(<Scene name="Level"/>)");
  // Loaded additively, so the story scene stays in memory and can be made active again later.
  engine::Scenes::Load("Level", engine::LoadMode::Additive);
  Step();
  engine::Scenes::SetActive("Level");
  Away(91);
  RunFor(1);
  EXPECT_THAT(ended, ElementsAre(21));
  EXPECT_EQ(Current(), "-");

  engine::Scenes::SetActive("Story");
  storyQuests->RebindTimers();  // as the café does once it has loaded
  EXPECT_EQ(Current(), "up21");
  EndCutscene();
  // Binding the timers again must not replay up21, which has been shown by now.
  storyQuests->RebindTimers();
  EXPECT_EQ(Current(), "-");
}

// The marker stands over the middle of the box of the item's touch areas, at 95 % of its height, whatever
// look the item shows: this counter shows its base, and has no skin.
TEST_F(StoryQuestTest, ATimedTasksMarkerStandsNearTheTopOfItsItemsTouchAreas) {
  LoadStory();
  ReachTheTimedTask();
  AddMarkup(R"(
    <Node name="Counter">
      <Node name="Visual" component="MapItemVisualController">
        <Node name="Base"><BoxCollider name="Box" size="1 2 1" center="0 1 0"/></Node>
      </Node>
    </Node>)");
  const engine::Ref<engine::Node> counter = engine::Instantiate("Counter");
  counter->SetPosition({3, 0, -2});
  counter->GetInChildren<MapItemVisualController>()->ShowIndicator(TaskOf(21));
  const engine::Ref<engine::Node> marker = engine::Scenes::FindNode(TimedQuestMapIndicator::TemplateName);
  ASSERT_TRUE(marker);
  const engine::Vec3 point = marker->GetInChildren<engine::WorldAnchor>(true)->point;
  EXPECT_NEAR(point.x, 3, 1e-4);
  // The box is 2 high around a centre at 1, so it reaches from 0 to 2, and 95 % of that is 1.9.
  // The x and z come from the counter's position, as the box is centred on it.
  EXPECT_NEAR(point.y, 1.9, 1e-4);
  EXPECT_NEAR(point.z, -2, 1e-4);
}

TEST_F(StoryQuestTest, ACountdownOutlivesItsManagerAndIsBoundAgainByTheNext) {
  LoadStory();
  ReachTheTimedTask();
  storyQuests->StartQuestTimer(TaskOf(21), nullptr);
  EndCutscene();
  const auto timers = Get<TimeManager>();
  // The key is made from the task id alone, so the next manager can find the same countdown.
  const std::string key = ExtendedQuestManager::TimedTaskKey(21);
  storyQuests->Dispose();
  // Dispose removes the running entry, which belongs to this manager, but leaves the logged one
  // that a later start reads.
  EXPECT_FALSE(timers->activeEntryExists(storyQuests->node, key));
  EXPECT_TRUE(timers->activeEntryLogExists(storyQuests->node, key));

  LoadStory();
  // The state is right before RebindTimers is called, so it does not depend on a bound timer; the
  // rebinding is what creates the running entry again.
  EXPECT_EQ(TaskOf(21).State, TaskState::InCountdown);
  storyQuests->RebindTimers();
  EXPECT_TRUE(Get<TimeManager>()->activeEntryExists(storyQuests->node, key));
  Away(91);
  RunFor(1);
  storyQuests->RefreshTimedTaskStatus(TaskOf(21));
  EXPECT_EQ(TaskOf(21).State, TaskState::CountdownFinish);
  // The whole way through disposal, reload and rebinding has to pass without a logged error.
  EXPECT_THAT(TakeLog(engine::LogType::Error), IsEmpty());
}

}  // namespace
}  // namespace quimbrell
