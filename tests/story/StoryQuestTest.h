/*
 * Builds a small story for the quest tests out of markup for quests, story quests, tasks and
 * episodes, and adds an asset loader whose bundles can be declared missing. LoadStory starts the
 * managers, adds the markup, loads the scene and resolves its managers into the fixture's
 * references, so it has to run before the other helpers. Cutscenes stay current until EndCutscene
 * skips them, which lets a test look at the story between two scenes. The loader's two lists are
 * static and outlive a single test.
 */
#pragma once

#include "assets/ResourcesAssetLoader.h"
#include "data/sections/PlayerSections.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "economy/quests/QuestManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "tests/story/StoryTest.h"

namespace quimbrell {

// The built-in content, of which a test may say that some bundles are not on the device yet. Fetching them
// fails.
class StoryTestAssetLoader : public ResourcesAssetLoader {
 public:
  using ResourcesAssetLoader::ResourcesAssetLoader;
  // Shared by all loaders and by the tests that follow in the same process, so a test that fills
  // either list has to empty it again.
  static inline std::vector<std::string> Missing;
  static inline std::vector<std::string> Fetched;

  // The requirement itself is ignored: content counts as cached exactly while Missing is empty.
  bool IsRequiredBundlesCached(const Requirement&, std::vector<std::string>& missingBundles) const override {
    missingBundles = Missing;
    return missingBundles.empty();
  }

 private:
  // Answers before it returns, so the caller's failure path runs inside its own request.
  void RequestPrefetch(const std::string& bundle, engine::Action<bool> answer) override {
    Fetched.push_back(bundle);
    answer(false);
  }
};

}  // namespace quimbrell

// A small story of two areas over the quest engine, with cutscenes that the test ends by skipping them.
//   episode 1, area 0: quest 1 (tasks 11, 12), quest 2 (task 21, timed), quest 3 (task 31, the last)
//   episode 2, area 1: quest 4 (task 41, the last)
class StoryQuestTest : public StoryTest {
 protected:
  // Quests 2 to 4 each require the one before. The Duration of 1.5 gives task 21 a countdown of 90
  // seconds, on which waits such as 87, 89 and 91 seconds in the tests rest.
  static constexpr char defaultQuests[] = R"(
    <Quest Id="1" TypeId="1" Name="q1"><Requirements Type="Level" Value="1"/><Pay id="11" order="1"/><Pay id="12" order="2"/></Quest>
    <Quest Id="2" TypeId="1" Name="q2"><Requirements Type="Quest" Value="1"/>
      <Tasks Id="21" Type="2" Order="1"><Price t="Score" st="2" v="2"/><TaskParameters Key="Target" Value="1"/><TaskParameters Key="Duration" Value="1.5"/></Tasks></Quest>
    <Quest Id="3" TypeId="1" Name="q3"><Requirements Type="Quest" Value="2"/><Pay id="31" order="1"/></Quest>
    <Quest Id="4" TypeId="1" Name="q4"><Requirements Type="Quest" Value="3"/><Pay id="41" order="1"/></Quest>)";
  static constexpr char defaultStoryQuests[] = R"(
    <StoryQuestCollection name="StoryQuests">
      <StoryQuests QuestId="1" AreaNo="0" EpisodeNo="1"/>
      <StoryQuests QuestId="2" AreaNo="0" EpisodeNo="1"/>
      <StoryQuests QuestId="3" AreaNo="0" EpisodeNo="1" IsLastQuest="true"/>
      <StoryQuests QuestId="4" AreaNo="1" EpisodeNo="2" IsLastQuest="true"/>
    </StoryQuestCollection>
  )";
  // The percentages of tasks 11, 12 and 21 already make 30 + 30 + 40 = 100, so episode 1 is full
  // once quests 1 and 2 are accepted, while quest 3 is still open.
  static constexpr char defaultStory[] = R"(
    <StoryTaskCollection name="StoryTasks">
      <StoryTasks TaskId="11" PreSceneId="pre11" PostSceneId="post11" Percentage="30"/>
      <StoryTasks TaskId="12" PreSceneId="pre12" Percentage="30"/>
      <StoryTasks TaskId="21" PreSceneId="pre21" TimeStartSceneId="start21" TimeUpSceneId="up21" PostSceneId="post21" Percentage="40"/>
      <StoryTasks TaskId="31" PreSceneId="pre31" PostSceneId="post31" Percentage="20"/>
      <StoryTasks TaskId="41" PreSceneId="pre41"/>
    </StoryTaskCollection>
    <EpisodeDataCollection name="Episodes">
      <episodeList episodeNo="1" name="story.episode.1" areaNo="0"><rewards t="Score" st="1" v="100"/></episodeList>
      <episodeList episodeNo="2" name="story.episode.2" areaNo="1"/>
    </EpisodeDataCollection>)";

  // Every scene name that the story plays is a cutscene that waits to be skipped.
  static std::string Waiting(std::initializer_list<const char*> names) {
    std::string records;
    int id = 100;
    for (const char* name : names)
      records += fmt::format(
          R"(<Cutscene id="{}" name="{}"><data><C id="1" commandName="TestWait"/></data></Cutscene>)", ++id,
          name);
    return records;
  }

  void LoadStory(std::string_view questMarkup = defaultQuests,
                 std::string_view storyQuestMarkup = defaultStoryQuests,
                 std::string_view storyMarkup = defaultStory) {
    // storyQuests is set once a story has been loaded, as when a test replaces the one from its
    // SetUp.
    if (storyQuests) Restart();
    Create();
    AwaitManagers();
    Start<quimbrell::CutsceneDataManager, quimbrell::DataManager, quimbrell::TimeManager>();
    // The doubled braces come out of fmt::format as single ones, which leaves the macro its own
    // placeholders: a Pay with id 11 and order 1 becomes task 11 with target 1 and a price of one
    // star.
    AddMarkup(fmt::format(R"(
      <Macro name="Pay" id="" type="1" target="1" order="0" price="1">
        <Tasks Id="{{id}}" Type="{{type}}" Order="{{order}}"><Price t="Score" st="2" v="{{price}}"/><TaskParameters Key="Target" Value="{{target}}"/></Tasks>
      </Macro>
      <ObjectiveTypeCollection name="QuestTypes"><ObjectiveTypes Id="1" Limit="3"/></ObjectiveTypeCollection>
      <QuestCollection name="Quests">{}</QuestCollection>
      <SerialQuestCollection name="SerialQuests"/>
      {}{})",
                          questMarkup, storyMarkup, storyQuestMarkup));
    AddMarkup(fmt::format(R"(
      <CutsceneDataCollection name="TestCutscenes"><Cutscenes>{}</Cutscenes></CutsceneDataCollection>
      <Scene name="Story">
        <SceneContext><CutsceneInstaller/><StoryQuestTestInstaller/></SceneContext>
        <Canvas name="DialogCanvas" order="20"/>
      </Scene>)",
                          Waiting({"pre11", "post11", "pre12", "pre21", "start21", "up21", "post21", "pre31",
                                   "post31", "pre41"})));
    Get<quimbrell::CutsceneDataManager>()->SetCollection(
        engine::Assets::Find<quimbrell::CutsceneDataCollection>("TestCutscenes"));
    engine::Scenes::Load("Story");
    Step();
    manager = engine::Container::Current()->Resolve<quimbrell::CutsceneManager>();
    storyQuests = engine::Container::Current()->Resolve<quimbrell::ExtendedQuestManager>();
    quests = engine::Container::Current()->Resolve<quimbrell::QuestManager>();
    ASSERT_TRUE(RunUntil([&] { return storyQuests->IsReady() && manager->IsReady(); }));
    TakeLog(engine::LogType::Error);
    // Taken before the log is cleared, or the errors of the start would be lost.
    startErrors = Take(quimbrell::DevLogLevel::ERROR);
    logs.dev.clear();
  }

  // The quest must already be in the active collection: the result of the search is dereferenced
  // as it is.
  quimbrell::ActiveQuest& QuestOf(int id) { return *quests->activeQuestCollection.FindQuestById(id); }
  quimbrell::ActiveTask& TaskOf(int id) { return *quests->activeQuestCollection.FindTaskById(id); }
  std::string States() {
    std::string states;
    for (const auto& quest : quests->activeQuestCollection.ActiveQuestList)
      states += fmt::format("{}{} ", quest->Id, engine::EnumName(quest->QuestState));
    return states;
  }
  std::string Current() {
    return manager->IsAnyCutsceneRunning() ? manager->DebugCurrentCutsceneName : std::string("-");
  }
  // Ends the current cutscene and lets the story go on.
  void EndCutscene() {
    manager->SkipCutscene();
    Step();
  }
  // Plays the first quest of the story last loaded to its end, which opens the timed task 21; its scene pre21
  // is ended too.
  void ReachTheTimedTask() {
    // Tasks are completed directly, so no stars are needed. The two scenes after task 11 are its
    // post11 and task 12's pre12; task 12 has no closing scene, so its quest can be accepted at
    // once.
    storyQuests->CompleteTask(TaskOf(11));
    EndCutscene();
    EndCutscene();
    storyQuests->CompleteTask(TaskOf(12));
    storyQuests->AcceptQuest(QuestOf(1));
    EndCutscene();
  }

  // Both come from the current scene's container and are replaced with each LoadStory.
  engine::Ref<quimbrell::ExtendedQuestManager> storyQuests;
  engine::Ref<quimbrell::QuestManager> quests;
  std::vector<std::string> startErrors;  // the developer errors of the last start
};
