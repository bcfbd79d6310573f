/*
 * Runs cutscenes built from small journal-writing commands and checks the order in which they
 * start, complete, pause, skip and fail. Build passes rows of ids, names, requirements and
 * parameters through the real command factory; a test then starts the cutscene, completes waiting
 * commands by hand and compares the journal. The runner reacts inside these calls, so its tests
 * step no frames. The later tests start no cutscene: they cover sprite scaling, the command table,
 * an editor helper, and the parsing and lookup of cutscene data.
 */
#include <gmock/gmock.h>

#include "engine/injection/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "story/commands/FlowCommands.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneCommandRegistration.h"
#include "story/cutscenes/CutsceneData.h"
#include "tests/support/EngineTest.h"

namespace quimbrell {
namespace {

// The factory makes the commands and they hold no link to the test, so they share this list. It
// outlives a test, which is why the fixture's constructor clears it.
std::vector<std::string> journal;  // what the fixture commands did, in order

// Completes inside its start.
class TestInstant : public CutsceneCommand {
 public:
  // The command is complete before its start has returned, so the runner has to cope with an end
  // that arrives in the middle of starting.
  void Execute() override {
    journal.push_back("start " + std::to_string(CommandId()));
    Complete();
  }
  // The path of a fast-forward. Its own word in the journal tells it apart from a normal start.
  void ExecuteInstant() override {
    journal.push_back("instant " + std::to_string(CommandId()));
    Complete();
  }
};
// Enters the class in the factory's table under its class name, the text by which Build and the
// XML fixtures ask for it.
CUTSCENE_COMMAND(TestInstant);

// Waits until the test completes it.
class TestWait : public CutsceneCommand {
 public:
  // Leaves out Complete on purpose, so the run stays at this command and a test can look at it
  // halfway.
  void Execute() override { journal.push_back("start " + std::to_string(CommandId())); }
  void ExecuteInstant() override {
    journal.push_back("instant " + std::to_string(CommandId()));
    Complete();
  }
  // Skipping a running command has to complete it as well, or the fast-forward would not get past
  // it.
  void Skip() override {
    journal.push_back("skip " + std::to_string(CommandId()));
    Complete();
  }
};
CUTSCENE_COMMAND(TestWait);

// Raises in its start, as a command does whose animation or item is missing.
class TestRaise : public CutsceneCommand {
 public:
  // Throws before it writes or completes anything, so a raising command leaves a gap in the
  // journal.
  void Execute() override { throw engine::Error("no such animation"); }
};
CUTSCENE_COMMAND(TestRaise);

// The marker interface makes a fast-forward stop here and use the full Execute, so the class needs
// no instant variant.
class TestNotSkippable : public CutsceneCommand, public INotSkipableCommand {
 public:
  void Execute() override {
    journal.push_back("full " + std::to_string(CommandId()));
    Complete();
  }
};
CUTSCENE_COMMAND(TestNotSkippable);

class TestStartup : public CutsceneCommand, public IExecuteOnStartup {
 public:
  // Journaled so that the start-up test can show that it is not called there.
  void Awake() override { journal.push_back("awake " + std::to_string(CommandId())); }
  void ProcessCommandData() override { value = commandData->GetIntParam("Value"); }
  void Execute() override { Complete(); }
  void ExecuteStartup() override {
    // A start-up build leaves the parameters unread, so the command reads them itself. Without
    // this call value would stay 0 and the journal would say "startup 0".
    ProcessCommandData();
    journal.push_back("startup " + std::to_string(value));
    Complete();
  }
  int value = 0;
};
CUTSCENE_COMMAND(TestStartup);

class CutsceneRunnerTest : public EngineTest {
 protected:
  CutsceneRunnerTest() {
    journal.clear();
    container = engine::ProjectContext::Create([](engine::Container&) {});
  }

  // One row of a fixture cutscene. The defaults let a test write just id and name; when no row has
  // requirements, the commands run in list order.
  struct Command {
    int id;
    std::string name;
    std::vector<int> requirements = {};
    std::vector<std::pair<std::string, std::string>> parameters = {};
  };

  // The cutscene is made first because the factory takes it along with each command's data. What
  // the factory throws passes through to the caller, and the tests of failing builds rely on that.
  std::shared_ptr<Cutscene> Build(const std::vector<Command>& commands) {
    CutsceneCommand::Factory factory(*container);
    auto cutscene = std::make_shared<Cutscene>("fixture", 7);
    for (const Command& c : commands) {
      auto data = std::make_shared<CutsceneCommandData>();
      data->id = c.id;
      data->commandName = c.name;
      data->requirements = c.requirements;
      for (const auto& [key, value] : c.parameters) data->AddParam(key, value);
      cutscene->commandList.push_back(factory.Create(data, *cutscene));
    }
    return cutscene;
  }

  // Takes the position in the list, counted from 0, not the id: At(cutscene, 1) is the command
  // with id 2 in the fixtures here.
  CutsceneCommand& At(const std::shared_ptr<Cutscene>& cutscene, int index) {
    return *cutscene->commandList[index];
  }

  engine::Ref<engine::Container> container;
};

using testing::ElementsAre;

TEST_F(CutsceneRunnerTest, AnEmptyCutsceneCompletesInsideStart) {
  const auto cutscene = Build({});
  // With no command to complete, nothing would end the run later, so the start itself has to
  // notice that there is nothing to do.
  EXPECT_TRUE(cutscene->Start().IsResolved());
  EXPECT_EQ(cutscene->CurrentState, Cutscene::State::Completed);
}

TEST_F(CutsceneRunnerTest, WithoutRequirementsCommandsRunOneAfterAnother) {
  const auto cutscene = Build({{1, "TestInstant"}, {2, "TestWait"}, {3, "TestInstant"}});
  const auto done = cutscene->Start();
  EXPECT_THAT(journal, ElementsAre("start 1", "start 2"));
  EXPECT_TRUE(done.IsPending());
  At(cutscene, 1).Complete();
  At(cutscene, 1).Complete();  // a second call does nothing
  EXPECT_THAT(journal, ElementsAre("start 1", "start 2", "start 3"));
  EXPECT_TRUE(done.IsResolved());
}

TEST_F(CutsceneRunnerTest, RequirementsStartCommandsSideBySide) {
  // Requirements on one command change the whole run: 1 and 2 have none and start together, while
  // 3 waits for both.
  const auto cutscene = Build({{1, "TestWait"}, {2, "TestWait"}, {3, "TestInstant", {1, 2}}});
  const auto done = cutscene->Start();
  EXPECT_THAT(journal, ElementsAre("start 1", "start 2"));
  // Completed in reverse order, to show that 3 waits for the full set and not for the last one
  // listed.
  At(cutscene, 1).Complete();
  EXPECT_THAT(journal, ElementsAre("start 1", "start 2"));
  At(cutscene, 0).Complete();
  EXPECT_THAT(journal, ElementsAre("start 1", "start 2", "start 3"));
  EXPECT_TRUE(done.IsResolved());
}

TEST_F(CutsceneRunnerTest, APausedRunStartsNothingAndCompletesOnlyAfterResume) {
  const auto cutscene = Build({{1, "TestWait"}, {2, "TestInstant"}});
  const auto done = cutscene->Start();
  cutscene->Pause();
  At(cutscene, 0).Complete();
  EXPECT_THAT(journal, ElementsAre("start 1"));
  // Completing the cutscene itself under pause does not settle the promise either, and it does not
  // drop the rest: command 2 still starts on resume.
  cutscene->Complete();
  EXPECT_TRUE(done.IsPending());
  cutscene->Resume();
  EXPECT_THAT(journal, ElementsAre("start 1", "start 2"));
  EXPECT_TRUE(done.IsResolved());
}

TEST_F(CutsceneRunnerTest, ASkipFastForwardsUpToTheNextCommandThatCannotBeSkipped) {
  const auto cutscene = Build({{1, "TestWait"}, {2, "TestWait"}, {3, "TestNotSkippable"}, {4, "TestWait"}});
  const auto done = cutscene->Start();
  // Command 1 is running and gets Skip, 2 has not begun and gets ExecuteInstant, and 3 cannot be
  // skipped and runs in full. That ends the fast-forward, so the mode is Normal again and 4 starts
  // as usual and waits.
  cutscene->Skip();
  EXPECT_THAT(journal, ElementsAre("start 1", "skip 1", "instant 2", "full 3", "start 4"));
  EXPECT_EQ(cutscene->executionMode, ExecutionMode::Normal);
  EXPECT_TRUE(done.IsPending());
}

TEST_F(CutsceneRunnerTest, AtStartUpOnlyStartupCommandsActAndNothingWakes) {
  CutsceneCommand::Factory::ProcessCommandData = false;
  // Its parameter is missing: a build that read parameters would fail.
  const auto cutscene = Build({{1, "TestStartup", {}, {{"Value", "5"}}}, {2, "TestWait"}});
  // The flag is static, so it goes back before anything else is built. The build is over by now,
  // and the start below makes no further commands.
  CutsceneCommand::Factory::ProcessCommandData = true;
  cutscene->executionMode = ExecutionMode::Startup;
  EXPECT_TRUE(cutscene->Start().IsResolved());
  // No "awake 1" and nothing from command 2: TestWait lacks the start-up interface, so it is
  // passed over and cannot hold up the run.
  EXPECT_THAT(journal, ElementsAre("startup 5"));
}

TEST_F(CutsceneRunnerTest, AMissingParameterOrCommandFailsTheBuild) {
  // With the flag on, the build reads parameters, and the required "Value" is not there.
  EXPECT_THROW(Build({{1, "TestStartup"}}), std::exception);
  try {
    Build({{1, "NoSuchCommand"}});
    // Reached only if the unknown name was built without an exception.
    ADD_FAILURE();
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Cutscene command implementation not found for NoSuchCommand");
  }
  // Lists that go together have as many items each, and every duration is a number.
  struct Lists {
    const char* command;
    const char* firstKey;
    const char* first;
    const char* secondKey;
    const char* second;
    bool builds;
  };
  // The fourth row has two items on both sides and fails on "soon" alone; the other failing rows
  // differ in length. The first row shows that a space after a comma does no harm.
  for (const Lists& c : {
           Lists{"CharacterRandomPlayAnimation", "AnimationNames", "Wave,Jump", "Durations", "1, 2.5", true},
           Lists{"CharacterRandomPlayAnimation", "AnimationNames", "Wave,Jump", "Durations", "1", false},
           Lists{"CharacterRandomPlayAnimation", "AnimationNames", "Wave", "Durations", "1,2", false},
           Lists{"CharacterRandomPlayAnimation", "AnimationNames", "Wave,Jump", "Durations", "1,soon", false},
           Lists{"CharacterRandomWalkTo", "LocatorNames", "Door, Bench", "LocatorAreaIds", "0, 4", true},
           Lists{"CharacterRandomWalkTo", "LocatorNames", "Door, Bench", "LocatorAreaIds", "0", false},
           Lists{"CharacterRandomWalkTo", "LocatorNames", "Door", "LocatorAreaIds", "0, 4", false},
       }) {
    SCOPED_TRACE(fmt::format("{} {} / {}", c.command, c.first, c.second));
    const auto build = [&] {
      // The character's name is given in all rows, so a failing row cannot fail for want of it;
      // what differs is the pair of lists.
      Build({{1, c.command, {}, {{"CharacterName", "Rez"}, {c.firstKey, c.first}, {c.secondKey, c.second}}}});
    };
    if (c.builds) {
      EXPECT_NO_THROW(build());
    } else {
      EXPECT_THROW(build(), std::exception);
    }
  }
}

TEST_F(CutsceneRunnerTest, ACommandWhoseStartRaisesIsLoggedAndTheRunGoesOn) {
  const auto cutscene = Build({{1, "TestInstant"}, {2, "TestRaise"}, {3, "TestInstant"}});
  EXPECT_TRUE(cutscene->Start().IsResolved());
  // There is no "start 2", as the command raised before writing, yet 3 still gets its turn.
  EXPECT_THAT(journal, ElementsAre("start 1", "start 3"));
  const auto errors = TakeLog(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("Cutscene Promise Catch: fixture"));
  EXPECT_THAT(errors[0], testing::HasSubstr("no such animation"));
}

TEST_F(CutsceneRunnerTest, ARunWhoseRestCanNeverStartEndsWithAnError) {
  // 2 and 3 wait for each other; 4 waits for a command that does not exist.
  const auto cutscene = Build({{1, "TestInstant"}, {2, "TestInstant", {3}}, {3, "TestInstant", {2}}});
  // After 1 ends nothing is running and neither 2 nor 3 can begin, so no later completion could
  // move the run on. It resolves with an error instead of staying pending, which would keep
  // whoever waits for it waiting.
  EXPECT_TRUE(cutscene->Start().IsResolved());
  EXPECT_THAT(journal, ElementsAre("start 1"));
  EXPECT_THAT(TakeLog(engine::LogType::Error), testing::Contains(testing::HasSubstr("fixture")));
}

}  // namespace
}  // namespace quimbrell

namespace quimbrell {
namespace {

TEST_F(CutsceneRunnerTest, ASpriteStretchesOverTheViewByTheGivenShares) {
  const auto camera = engine::Node::Create("Camera")->Add<engine::Camera>();
  camera->orthographicSize = 5;
  const auto sprite = engine::Node::Create("Curtain")->Add<engine::SpriteRenderer>();
  sprite->plain = true;
  sprite->size = {2, 1};
  // A scale other than 1 beforehand shows that the result replaces the old scale and is not
  // multiplied by it.
  sprite->node->localScale = engine::Vec3(3);
  const engine::Vec2 screen = engine::Screen::Size();
  // The expected width divides by the screen's height.
  ASSERT_GT(screen.y, 0);
  SomeTimeLaterTransEffect::ResizeSpriteToScreen(*sprite, *camera, 1, 2);
  // An orthographic size of 5 is half the view's height, so the view is 10 high and 10 * screen.x
  // / screen.y wide. The last two arguments divide: across, the width / 2 (sprite) / 1; upwards,
  // 10 / 1 (sprite) / 2 = 5.
  EXPECT_FLOAT_EQ(sprite->node->localScale.x, 10 / screen.y * screen.x / 2);
  EXPECT_FLOAT_EQ(sprite->node->localScale.y, 5);
  EXPECT_FLOAT_EQ(sprite->node->localScale.z, 1);
  // A zero share is not divided by: that axis gets scale 1.
  SomeTimeLaterTransEffect::ResizeSpriteToScreen(*sprite, *camera, 0, 0);
  EXPECT_EQ(sprite->node->localScale, engine::Vec3(1));
}

// Cutscene data names its commands by text, so an unregistered class would otherwise show up only
// when a cutscene that uses it is built. The check goes one way: further entries in the table,
// such as the test commands above, do not fail it.
TEST(CutsceneCommandTable, HoldsEveryCommandOfTheStoryByItsClassName) {
  const char* const commands[] = {"CameraShake",
                                  "CameraToPoint",
                                  "CameraZoomTo",
                                  "CharacterCreateAndSet",
                                  "CharacterCustomSit",
                                  "CharacterCustomWalkTo",
                                  "CharacterDestroy",
                                  "CharacterLookAt",
                                  "CharacterPlayAnimation",
                                  "CharacterPutDish",
                                  "CharacterRandomCreate",
                                  "CharacterRandomPlayAnimation",
                                  "CharacterRandomSpeech",
                                  "CharacterRandomWalkTo",
                                  "CharacterRotate",
                                  "CharacterSit",
                                  "CharacterSpeech",
                                  "CharacterSpeechBalloon",
                                  "CharacterSpeechOnClick",
                                  "CharacterStand",
                                  "CharacterUnlock",
                                  "CharacterWalkTo",
                                  "CharacterWalkToWithCamera",
                                  "CharacterWave",
                                  "CollectEarning",
                                  "CompleteRepair",
                                  "CreateNewspaper",
                                  "CutsceneWait",
                                  "FoodUnlock",
                                  "MakeMatch3Conclusion",
                                  "PetNameEnter",
                                  "PlayCustomMapAnimation",
                                  "PlayerNameEnter",
                                  "PointItem",
                                  "RandomCutscene",
                                  "SetBase",
                                  "SetRepairIndex",
                                  "SetSkin",
                                  "ShowCafe",
                                  "SomeTimeLaterTransition",
                                  "SpawnCustomer",
                                  "StartDialog",
                                  "StartMatch3",
                                  "StartSkinSelection",
                                  "StartSkinSetSelection",
                                  "SubCutscene"};
  // Gathers the absent names first, so that one failure lists them all.
  std::vector<std::string> missing;
  for (const char* name : commands) {
    if (!CutsceneCommand::Factory::Table().contains(name)) missing.push_back(name);
  }
  EXPECT_THAT(missing, testing::IsEmpty());
  // Guards the list above against a lost row; the number has to change together with it.
  EXPECT_EQ(std::size(commands), 46u);
}

}  // namespace
}  // namespace quimbrell

#include "engine/content/Template.h"
#include "engine/ui/Dropdown.h"
#include "story/cutscenes/CutsceneEditor.h"

namespace quimbrell {
namespace {

class CutsceneEditorTest : public EngineTest {};

TEST_F(CutsceneEditorTest, ADropdownIndexIsTheFirstOptionThatReadsTheValueElseTheCount) {
  AddMarkup(R"(<Canvas name="C">
    <Dropdown name="D" options="Area0 Area1 Area1" caption="Caption" list="List" item="Item">
      <Label name="Caption"/><Column name="List"><Label name="Item" component="Button"/></Column>
    </Dropdown></Canvas>)");
  const auto dropdown = engine::Instantiate("C")->FindDeep("D")->Get<engine::Dropdown>();
  // The options have the indices 0, 1 and 2, and "Area1" stands at both 1 and 2, so the first
  // match wins.
  EXPECT_EQ(CutsceneEditorUIHelper::GetDropdownIndex(*dropdown, "Area1"), 1);
  // No match gives 3, one past the last option, so a caller has to compare the result with the
  // count before using it as an index.
  EXPECT_EQ(CutsceneEditorUIHelper::GetDropdownIndex(*dropdown, "Garden"), 3);
}

}  // namespace
}  // namespace quimbrell

namespace quimbrell {
namespace {

TEST(CutsceneDataTest, ParametersParseAsTheirKindOrFail) {
  CutsceneCommandData data;
  data.commandName = "CutsceneWait";
  data.AddParam("Duration", "0.25");
  // The spelling of a truth value does not matter to the parser. The value is kept as written,
  // though, and ToString shows "tRuE" again.
  data.AddParam("Instant", "tRuE");
  data.AddParam("Count", "1.5");
  EXPECT_EQ(data.GetOptionalFloatParam("Duration", 1.5f), 0.25f);
  EXPECT_EQ(data.GetOptionalFloatParam("Missing", 1.5f), 1.5f);
  EXPECT_TRUE(data.GetOptionalBoolParam("Instant", false));
  // A fraction is refused where a whole number is asked for, not rounded.
  EXPECT_THROW(data.GetIntParam("Count"), std::exception);
  // Common float parsers accept these words, but a duration has to be finite. A fresh object is
  // used in each round because a key can be added only once.
  for (const char* endless : {"inf", "-inf", "nan"}) {
    CutsceneCommandData wait;
    wait.AddParam("Duration", endless);
    EXPECT_THROW(wait.GetOptionalFloatParam("Duration", 0), std::exception) << endless;
  }
  EXPECT_EQ(data.GetOptionalIntParam("Missing", 3), 3);
  // The second "Duration" is refused and changes nothing: the text below still shows 0.25.
  EXPECT_THROW(data.AddParam("Duration", "1"), std::exception);
  EXPECT_EQ(data.ToString(), "(0) CutsceneWait :  k:Duration v:0.25 k:Instant v:tRuE k:Count v:1.5");

  const CutsceneCommandData copy = CutsceneCommandData::CopyOf(data);
  // A copy takes over the parameters but not the identity: its id is -1, while the original prints
  // as 0.
  EXPECT_EQ(copy.id, -1);
  EXPECT_TRUE(copy.requirements.empty());
  EXPECT_EQ(copy.parameters, data.parameters);
}

TEST(CutsceneDataTest, RequirementsThatCanNeverBeMetAreFound) {
  // Builds bare records from pairs of an id and its requirements; the checks look at nothing else.
  const auto cutscene = [](std::vector<std::pair<int, std::vector<int>>> commands) {
    CutsceneData data;
    for (const auto& [id, requirements] : commands) {
      auto command = std::make_shared<CutsceneCommandData>();
      command->id = id;
      command->requirements = requirements;
      data.data.push_back(command);
    }
    return data;
  };
  EXPECT_FALSE(cutscene({{1, {}}, {2, {1}}, {3, {1, 2}}}).HasInvalidRequirements());
  // The two wait for each other, so neither can be first.
  EXPECT_TRUE(cutscene({{1, {2}}, {2, {1}}}).HasInvalidRequirements());
  // No command has the id 7, so 2 could never start.
  EXPECT_TRUE(cutscene({{1, {}}, {2, {7}}}).HasInvalidRequirements());
  // Two commands share the id 1, so a requirement on 1 does not say which of them is meant.
  EXPECT_TRUE(cutscene({{1, {}}, {1, {1}}}).HasDuplicateIdsWithRequirements());
}

TEST(CutsceneDataTest, TheFirstOfTwoCutscenesOfOneNameIsFoundByName) {
  CutsceneDataCollection collection;
  collection.Cutscenes = {std::make_shared<CutsceneData>(1, "a"), std::make_shared<CutsceneData>(2, "a")};
  // Called after the list is filled and before the lookups, as the collection is not loaded from
  // markup here.
  collection.OnAfterDeserialize();
  EXPECT_EQ(collection.GetCutsceneDataByName("a")->id, 1);
  EXPECT_EQ(collection.GetCutsceneDataById(2)->id, 2);
  // Names are matched by case, and a name that is not there gives null.
  EXPECT_FALSE(collection.GetCutsceneDataByName("A"));
}

}  // namespace
}  // namespace quimbrell
