/*
 * Runs the quest engine on small catalogues written in the tests themselves. Load mounts a
 * catalogue, opens a scene whose installer binds a QuestManager of its own, and waits until that
 * manager is ready. A second Load in the same test restarts the engine first, so it shows what the
 * save kept and how it fits a changed catalogue. The checks read the active quests as short text,
 * or the saved section as JSON.
 */
#include "assets/ResourcesAssetLoader.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "economy/quests/QuestManager.h"
#include "tests/economy/EconomyTest.h"

namespace quimbrell {
namespace {

using enum QuestStateType;
using testing::ElementsAre;

class QuestTest : public EconomyTest {
 protected:
  // Starts the engine anew, on these quests and on whatever has been saved.
  void Load(std::string_view definitions, std::string_view serials = "") {
    // Null only before the first Load, when there is no earlier run to end.
    if (quests) Restart();
    Start<DataManager, TaskTypeService>();
    // The doubled braces come out of fmt::format as single ones, which the macro fills in from its
    // attributes. The two bare pairs take the catalogues, whose own braces need no doubling
    // because fmt does not read its arguments as formats.
    AddMarkup(fmt::format(R"(
      <Macro name="Pay" id="" type="1" target="1" order="0">
        <Tasks Id="{{id}}" Type="{{type}}" Order="{{order}}"><TaskParameters Key="Target" Value="{{target}}"/></Tasks>
      </Macro>
      <ObjectiveTypeCollection name="QuestTypes"><ObjectiveTypes Id="1" Limit="1"/></ObjectiveTypeCollection>
      <QuestCollection name="Quests">{}</QuestCollection>
      <SerialQuestCollection name="SerialQuests">{}</SerialQuestCollection>
      <Scene name="Story"><SceneContext component="QuestTestInstaller"/></Scene>)",
                          definitions, serials));
    engine::Scenes::Load("Story");
    Step();
    quests = engine::Container::Current()->Resolve<QuestManager>();
    ASSERT_TRUE(RunUntil([&] { return quests->IsReady(); }));
  }

  // The id has to be that of an active quest, as the result of the search is dereferenced
  // unchecked. The same holds for tasks below.
  ActiveQuest& QuestOf(int id) { return *quests->activeQuestCollection.FindQuestById(id); }
  ActiveTask& TaskOf(int id) { return *quests->activeQuestCollection.FindTaskById(id); }
  std::string Saved() {
    const auto section = Get<DataManager>()->GetData<NimbQuestsData>();
    // Brings the section up to date with the live quests; the JSON is made from the section alone.
    section->serialize();
    return engine::ToJson(*section);
  }
  // Gives the id and state of each active quest in list order, with a space after each, as in
  // "2New 1Accepted ". The order is thus part of what the tests compare.
  std::string States() {
    std::string states;
    for (const auto& quest : quests->activeQuestCollection.ActiveQuestList) {
      states += fmt::format("{}{} ", quest->Id, engine::EnumName(quest->QuestState));
    }
    return states;
  }

  // Replaced by every Load, so references and subscriptions taken from it do not carry over to the
  // next one.
  engine::Ref<QuestManager> quests;
};

// A quest engine of its own, which reads the catalogues that the test has mounted.
class QuestTestInstaller : public engine::Installer {
  void InstallBindings(engine::Container& container) override {
    container.Bind<ResourcesAssetLoader>(ResourcesAssetLoader::Settings()).As<IAssetLoader>();
    container.Bind<QuestManager>();
  }
};

// Lets the scene's markup find the installer by its name.
ENGINE_COMPONENT(QuestTestInstaller);

TEST_F(QuestTest, QuestsAdvanceSaveAndReload) {
  // Only quest 1 can open at first: quest 2 waits for level 2, quest 3 for quest 1, and quest 4
  // names a type that the collection in Load does not define. Task 12 comes before task 11 by its
  // order, although it is written after it.
  const char* catalogue = R"(
    <Quest Id="1" TypeId="1" Name="a"><Pay id="11" order="2"/><Pay id="12" target="5" order="1"/></Quest>
    <Quest Id="2" TypeId="1" Name="b"><Requirements Type="Level" Value="2"/><Pay id="21"/></Quest>
    <Quest Id="3" TypeId="1" Name="c"><Requirements Type="Quest" Value="1"/><Pay id="31"/></Quest>
    <Quest Id="4" TypeId="9" Name="of no type"/>)";
  Load(catalogue);
  EXPECT_EQ(States(), "1New ");
  // One report counts for both tasks of the quest. Task 12 gets 3 of its 5, the 0.6 checked below,
  // and task 11 stops at its target of 1.
  Get<TaskTraceService>()->DataInputForActiveTask(TaskTypes::PayXStar, {{"Target", "3"}});
  EXPECT_EQ(QuestOf(1).FindTaskObject(12)->GetTargetText(), "3 / 5");
  EXPECT_EQ(States(), "1New ");

  Load(catalogue);
  EXPECT_EQ(engine::ParseJson(Saved())["qst"]["1"],
            R"({"id":1,"typ":0,"qtyp":1,"qstt":1,"qrw":null,"tsk":[)"
            R"({"tskId":12,"tstt":1,"isc":0,"tskc":[{"key":"Target","val":"3"}]},)"
            R"({"tskId":11,"tstt":2,"isc":0,"tskc":[{"key":"Target","val":"1"}]}]})");
  EXPECT_FLOAT_EQ(quests->GetTaskPercentageFromTaskId(12), 0.6f);

  std::string events;
  // Subscribed after the reload, since the manager of the first Load is gone by now.
  quests->TaskRefreshed.Subscribe(lifetime,
                                  [&](ActiveTask& task) { events += fmt::format("task{} ", task.TaskId); });
  quests->QuestRefreshed.Subscribe(lifetime,
                                   [&](ActiveQuest& quest) { events += fmt::format("quest{} ", quest.Id); });
  quests->FinishTask(TaskOf(12));
  quests->AcceptQuest(QuestOf(1));
  // Quest 3 comes last because it opens only once quest 1 has been accepted.
  EXPECT_EQ(events, "task12 quest1 quest1 quest3 ");

  Load(catalogue);
  EXPECT_EQ(States(), "3New 1Accepted ");
  EXPECT_THAT(Saved(), testing::HasSubstr(R"("cqst":{"1":6})"));
}

TEST_F(QuestTest, StartUpDropsWhatTheCatalogueNoLongerDefines) {
  // A quest without tasks has nothing to wait for and is finished at once.
  Load(
      R"(<Quest Id="1" TypeId="1" Name="empty"/><Quest Id="2" TypeId="1" Name="b"><Pay id="21"/><Pay id="22"/></Quest>)");
  EXPECT_EQ(States(), "1Finished 2New ");
  // Quest 1 and task 21 are gone from the catalogue. The quest is marked as deleted and left out
  // of the next save, while quest 2 stays and loses just the one task.
  Load(R"(<Quest Id="2" TypeId="1" Name="b"><Pay id="22"/></Quest>)");
  EXPECT_EQ(States(), "1Deleted 2New ");
  EXPECT_EQ(QuestOf(2).ActiveTaskList.size(), 1u);
  EXPECT_THAT(Saved(), testing::StartsWith(R"({"qst":{"2":)"));
  EXPECT_THAT(Saved(), testing::HasSubstr(R"("cqst":{})"));
}

TEST_F(QuestTest, ATaskSavedWhileItsTypeWasUnknownGetsItsCounter) {
  // A task of type 99 is kept but has no counter, as nothing defines that type. The second
  // catalogue leaves the type to the macro's default of 1, and the saved task must then gain a
  // counter that starts at 0.
  Load(R"(<Quest Id="1" TypeId="1" Name="a"><Pay id="11"/><Pay id="12" type="99"/></Quest>)");
  EXPECT_FALSE(TaskOf(12).HasTaskCounter("Target"));
  Load(R"(<Quest Id="1" TypeId="1" Name="a"><Pay id="11"/><Pay id="12"/></Quest>)");
  EXPECT_EQ(QuestOf(1).FindTaskObject(12)->GetTargetText(), "0 / 1");
}

TEST_F(QuestTest, ReportsAreFilteredByTheTasksParameters) {
  // The element pairs its lists by position, so task 1 takes Any, task 2 tea and task 3 All. A
  // report of tea satisfies the first two, but one dish is not enough for All. The duration of
  // task 4 is written in minutes and kept in seconds, so 1.5 becomes 90.
  Load(R"(<Quest Id="1" TypeId="1" Name="a"><Each id="1 2 3" dish="Any tea All">
            <Tasks Id="{id}" Type="1"><TaskParameters Key="Dish" Value="{dish}"/></Tasks></Each>
            <Tasks Id="4" Type="2"><TaskParameters Key="Duration" Value="1.5"/></Tasks></Quest>)");
  // A new quest stays New through a report, as the first test shows; an active one moves on to
  // Progress.
  QuestOf(1).ChangeState(Active);
  Get<TaskTraceService>()->DataInputForActiveTask(TaskTypes::PayXStar, {{"Dish", "tea"}});
  EXPECT_THAT((std::array{TaskOf(1).IsCompleted(), TaskOf(2).IsCompleted(), TaskOf(3).IsCompleted()}),
              ElementsAre(true, true, false));
  EXPECT_EQ(States(), "1Progress ");
  EXPECT_EQ(dynamic_cast<PayXStarWaitYMinute&>(*QuestOf(1).FindTaskObject(4)).duration, 90);
}

TEST_F(QuestTest, SerialStepsFollowOnAcceptanceUntilTheirTimeRunsOut) {
  const char* steps = R"(<Each n="1 2 3"><Quest Id="{n}" TypeId="1" Name="{n}">
                           <SerialQuestInfo Id="7" Index="{n}"/><Pay id="{n}"/></Quest></Each>)";
  const char* serial = R"(<SerialQuestList Id="7" Duration="1" TimedOutDuration="10"/>)";
  constexpr int hour = 3600;
  Load(steps, serial);
  quests->FinishTask(TaskOf(1));
  // Finishing the step does not open the next one; it has to be accepted first.
  EXPECT_FALSE(quests->CheckForNewAvailableQuests());
  Away(20 * hour);
  quests->AcceptQuest(QuestOf(1));

  // The series is now 40 hours old, but step 2 has been open for only 20 of them and its limit is
  // a day.
  Away(20 * hour);
  Load(steps, serial);
  quests->CheckSerialQuestTimeOut();
  EXPECT_EQ(States(), "2New 1Accepted ") << "each step starts the clock over";
  // This makes 25 hours for step 2, past its day. The reward then stays open for ten minutes,
  // which the 601 seconds further down exceed by one.
  Away(5 * hour);
  quests->CheckSerialQuestTimeOut();
  EXPECT_EQ(States(), "2Expired 1Accepted ");
  Away(601);
  quests->CheckSerialQuestTimeOut();
  EXPECT_EQ(States(), "2RewardExpired 1Accepted ");
  EXPECT_EQ(quests->FindNextQuestInSerialQuestList(*QuestOf(2).questInfo()), nullptr);
}

}  // namespace
}  // namespace quimbrell
