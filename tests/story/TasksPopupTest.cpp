/*
 * Drives the tasks popup, and the popups, markers and checkers around it, over the small story and
 * a running economy. A test typically gives stars, opens the tasks, presses a row's button and
 * lets game time pass, then looks at the inventory, the task states and the current cutscene.
 * Stars leave the inventory only after their flight, and cutscenes wait until the test ends them,
 * so the order of waits matters. Rewards are followed in two places: the inventory shows what has
 * been paid, and the journal of ExchangeManager what has been committed and not yet paid.
 */
#include "app/SceneFlow.h"
#include "core/localization/LocalizedLabelUI.h"
#include "data/logs/LogConstants.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/EconomySetup.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/FrameRecorder.h"
#include "engine/animation/Animator.h"
#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "host/PlayGamesService.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "session/MockScoreManager.h"
#include "story/effects/DestroyAfterParticleEmitComplete.h"
#include "story/effects/LetterPopup.h"
#include "story/quests/OffBalanceChecker.h"
#include "story/tasks/AfterCutsceneRewardGiver.h"
#include "story/tasks/EpisodeCompletePopup.h"
#include "story/tasks/NewDayPopup.h"
#include "story/tasks/NewQuestIcon.h"
#include "story/tasks/NoStarPopup.h"
#include "story/tasks/TaskIntroduceArea.h"
#include "story/tasks/TaskItem.h"
#include "story/tasks/TaskProgressReward.h"
#include "story/tasks/TasksPopup.h"
#include "story/tasks/TimedTaskPopup.h"
#include "tests/story/StoryQuestTest.h"
#include "tests/support/RecordedGamesService.h"

namespace quimbrell {
namespace {

using enum QuestStateType;

class TasksPopupTest : public StoryQuestTest {
 protected:
  // The story comes first because loading it replaces the scene. A test that loads a story of its
  // own has to set up the canvas again afterwards, and the economy too if it uses it.
  void SetUp() override {
    LoadStory();
    StartTheShop();
  }

  // The economy and the canvas over the story that was last loaded.
  void StartTheShop() {
    // The handlers are registered before the managers start. The inventory reference is fetched
    // anew each time, since a story loaded again restarts the managers.
    RegisterEconomyHandlers(*engine::ProjectContext::Get());
    Start<ExchangeManager, InventoryManager>();
    inventory = Get<InventoryManager>();
    // The story's scene replaced the one with the canvas.
    canvas = engine::Instantiate("MainCanvas");
    popups->UpdatePopupCanvas(true);
  }

  // Adds to the stars already held and does not set their number.
  void GiveStars(int stars) { inventory->Process(ExchangeData::Of(ScoreType::Star, stars), 0); }
  int Stars() { return inventory->GetValue(ScoreType::Star); }

  // Opens the tasks and waits until its rows take touches.
  engine::Ref<TasksPopup> OpenTasks() {
    // Rows can appear before the enter animation is over, and a popup can be ready before it has
    // rows, so all three are awaited. A wait that times out is reported, but the popup is still
    // returned.
    const auto popup = popups->Show<TasksPopup>(TasksPopupData("TasksTab"));
    EXPECT_TRUE(RunUntil([&] {
      return popup->EnterAnimationFinished && popup->IsReady() &&
             !popup->node->GetAllInChildren<TaskItem>().empty();
    }));
    RunFor(1);  // the new rows have come in
    return popup;
  }
  // Null when the popup shows no row for the quest; rows without a quest are passed over.
  engine::Ref<TaskItem> Row(const engine::Ref<TasksPopup>& popup, int questId) {
    for (const auto& item : popup->node->GetAllInChildren<TaskItem>())
      if (item->Quest() && item->Quest()->Id == questId) return item;
    return nullptr;
  }
  // The timed task of quest 2, paid and counting down.
  void ReachTheCountdown() {
    // The timer is started without the popup, so no stars are taken for task 21 and tests can
    // count theirs from zero. The scene ended here is start21, after which the 90 seconds run.
    ReachTheTimedTask();
    storyQuests->StartQuestTimer(TaskOf(21), nullptr);
    EndCutscene();
  }

  engine::Ref<InventoryManager> inventory;
};

// The templates of the rows that its tabs fill it with, and of what those rows hold, are built in the frames
// after its own, before any tap opens it: the frame that opens it then reads none of their files, which a
// busy machine's disk took 21 ms of that frame to read again.
TEST_F(TasksPopupTest, TheTemplatesOfTheRowsOfItsTabsAreBuiltBeforeItOpens) {
  // Leaves time for the frames in which the templates are built, with no popup opened yet.
  RunFor(1);
  const engine::Bundle& builtIn = engine::PackedContent::MountBuiltIn();
  for (const char* row : {"Story/TaskItem", "Story/FlyingStar", "Story/ContactItem", "Story/NewsItem",
                          "Story/CookbookItem", "Popups/InboxItemLifeReceived", "Popups/InboxLifeIcon"})
    EXPECT_TRUE(builtIn.IsAtHand("Template", row)) << row;
  // Records just the opening, so that the building done in the second before is not counted.
  engine::FrameRecorder::Start(10);
  OpenTasks();
  const engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
  engine::FrameRecorder::Stop();
  for (const engine::FrameRecorder::Frame& frame : summary.longest) {
    for (const engine::FrameRecorder::Stretch& stretch : frame.stretches)
      EXPECT_FALSE(stretch.name.starts_with("Story/") && stretch.name != "Story/TasksPopup")
          << stretch.name << " built in frame " << frame.number;
  }
}

TEST_F(TasksPopupTest, PayingTakesTheStarsAfterTheyHaveFlownAndPlaysTheTasksScenes) {
  GiveStars(3);
  const auto popup = OpenTasks();
  const auto row = Row(popup, 1);
  ASSERT_TRUE(row);
  EXPECT_EQ(QuestOf(1).QuestState, Active);
  row->TaskButton->onClick.Fire();
  // While the star flies the popup takes nothing, so no second row can spend the same stars.
  EXPECT_FALSE(popup->IsInteractable());
  EXPECT_FALSE(popup->CloseButton->IsInteractable());
  EXPECT_EQ(Stars(), 3);
  // The stars are taken when the flight ends and the closing scene comes after that, so waiting
  // for post11 covers both: 3 - 1 = 2 stars are left.
  ASSERT_TRUE(RunUntil([&] { return Current() == "post11"; }));
  EXPECT_EQ(Stars(), 2);  // the task costs one
  EXPECT_EQ(TaskOf(11).State, TaskState::Completed);
  // The popup makes way for the cutscene by itself; nothing here closes it.
  EXPECT_TRUE(RunUntil([&] { return !popups->IsOpen<TasksPopup>(); }));
}

// Quest 1 has two tasks: its bar has one divider, and paying fills it one step, the ratio at once.
TEST_F(TasksPopupTest, AQuestOfSeveralTasksShowsItsStepsAndPayingFillsOneMore) {
  GiveStars(3);
  const auto popup = OpenTasks();
  const auto row = Row(popup, 1);
  ASSERT_TRUE(row && row->Slider);
  const auto& bar = row->Slider;
  EXPECT_TRUE(bar->node->IsActive());
  // The maximum is the number of tasks, and there is one divider fewer than there are steps.
  EXPECT_EQ(bar->MaxValue(), 2);
  EXPECT_EQ(bar->DividerCount(), 1);
  EXPECT_EQ(bar->RatioText->Text(), "0/2");
  row->TaskButton->onClick.Fire();
  // The text changes with the press, but the slider is still at 0 and takes StepSeconds to reach
  // 1/2. The extra 0.05 seconds below carry the test past the end of that movement.
  EXPECT_EQ(bar->RatioText->Text(), "1/2");
  EXPECT_FLOAT_EQ(bar->Slider->Value(), 0);
  RunFor(TaskItemSlider::StepSeconds + 0.05);
  EXPECT_FLOAT_EQ(bar->Slider->Value(), 0.5f);
  // The fill has a different sprite while its end is visible inside the bar; FillSpriteCenter is
  // for the full bar alone.
  EXPECT_NE(bar->Fill->GetSprite(), bar->FillSpriteCenter);
  // Task 12 is not paid here: the bar is moved on directly, from 1/2 to 2/2.
  bar->IncreaseValue();
  RunFor(TaskItemSlider::StepSeconds + 0.05);
  EXPECT_FLOAT_EQ(bar->Slider->Value(), 1);
  EXPECT_EQ(bar->Fill->GetSprite(), bar->FillSpriteCenter);  // a full bar
  // Three steps need two dividers. Had the one from the earlier drawing stayed, there would be
  // three.
  bar->Init(1, 3);  // drawn again for another quest: its own dividers only
  EXPECT_EQ(bar->DividerCount(), 2);
}

TEST_F(TasksPopupTest, TheBarsDemonstrationStartsAgainAndFillsAStepEveryFewSeconds) {
  const auto popup = OpenTasks();
  const auto row = Row(popup, 1);
  ASSERT_TRUE(row && row->Slider);
  const auto& bar = row->Slider;
  bar->DebugDemoOfTwo();
  // Started while the first demonstration is still running, and takes the bar over at 1 of 3.
  bar->DebugDemoOfThree();
  EXPECT_EQ(bar->RatioText->Text(), "1/3");
  EXPECT_EQ(bar->DividerCount(), 2);
  // The checks lie 0.1 seconds on either side of the first step. Two demonstrations running side
  // by side would have raised the value twice by the second check.
  RunFor(TaskItemSlider::DemoStepSeconds - 0.1);
  EXPECT_EQ(bar->Value(), 1);
  RunFor(0.2);
  EXPECT_EQ(bar->Value(), 2);  // once: the first demonstration was stopped
  // The time is now two steps and 0.1 seconds after the start, so the value has gone from 1
  // through 2 to 3.
  RunFor(TaskItemSlider::DemoStepSeconds);
  EXPECT_EQ(bar->RatioText->Text(), "3/3");
}

// The last quest of an area opens the next area, whose content must be on the device first: while it is not,
// a press fetches what is missing and pays nothing, and the button takes the next press.
TEST_F(TasksPopupTest, TheLastQuestOfAnAreaWaitsForTheNextAreasContent) {
  // Quest 3 asks only for level 1 here, so it is open from the start without quests 1 and 2 before
  // it.
  LoadStory(
      R"(<Quest Id="3" TypeId="1" Name="q3"><Requirements Type="Level" Value="1"/><Pay id="31" order="1"/></Quest>)",
      R"(<StoryQuestCollection name="StoryQuests">
      <StoryQuests QuestId="3" AreaNo="0" EpisodeNo="1" IsLastQuest="true"/>
    </StoryQuestCollection>)");
  StartTheShop();
  ASSERT_TRUE(storyQuests->IsLastAreaQuest(3));
  // The loader's lists are static. A destructor empties them even when an ASSERT leaves the test
  // early, so that the tests after this one do not find a bundle missing.
  const struct Reset {
    ~Reset() { StoryTestAssetLoader::Missing.clear(), StoryTestAssetLoader::Fetched.clear(); }
  } reset;
  // Set after the story has loaded, so that only the press on the row meets the missing bundle.
  StoryTestAssetLoader::Missing = {"map_area_1_items"};
  while (Current() != "-") EndCutscene();
  GiveStars(3);
  const auto popup = OpenTasks();
  const auto row = Row(popup, 3);
  ASSERT_TRUE(row);
  row->TaskButton->onClick.Fire();
  RunFor(0.5);
  // Exactly one request: the refused fetch is not repeated by itself during the half second.
  EXPECT_THAT(StoryTestAssetLoader::Fetched, testing::ElementsAre("map_area_1_items"));
  EXPECT_THAT(TakeLog(engine::LogType::Error),
              testing::Contains(testing::HasSubstr("Some required bundles missing:map_area_1_items")));
  EXPECT_EQ(Stars(), 3);
  // The refusal has to leave everything as it was before the press, stars, task, popup and button,
  // or the player could not try again.
  EXPECT_EQ(TaskOf(31).State, TaskState::InProgress);
  EXPECT_TRUE(popups->IsOpen<TasksPopup>());
  EXPECT_TRUE(row->TaskButton->IsInteractable());

  StoryTestAssetLoader::Missing.clear();  // it has come
  // The same row is pressed again without opening the popup anew. Task 31 costs one star, so 2 of
  // the 3 are left.
  row->TaskButton->onClick.Fire();
  ASSERT_TRUE(RunUntil([&] { return TaskOf(31).State != TaskState::InProgress; }));
  EXPECT_EQ(Stars(), 2);
}

// The gift button opens the popup on the inbox, and the player chooses the tasks once it is open. With only
// active quests the page's opening waits for nothing and ends in the frame in which it begins, before its
// rows have started.
TEST_F(TasksPopupTest, TheTasksChosenOnAnOpenPopupTakePresses) {
  GiveStars(3);
  // Set before the popup opens, so that the page finds no new quest whose arrival it would have to
  // wait for.
  QuestOf(1).ChangeState(Active);
  // No tab has this name, so the popup opens on a page other than the tasks, and the rows are not
  // there until the tab is chosen below.
  const auto popup = popups->Show<TasksPopup>(TasksPopupData("NoSuchPage"));
  ASSERT_TRUE(RunUntil([&] { return popup->EnterAnimationFinished; }));
  engine::Ref<BaseTab> tasks;
  for (const auto& tab : popup->Tabs)
    if (tab->node->name == "TasksTab") tasks = tab;
  ASSERT_TRUE(tasks && tasks->Toggle);
  tasks->Toggle->SetOn(true);
  // The page fills only after its tab has been chosen, so the row is awaited together with the
  // popup's readiness; the second after it lets the row come in.
  ASSERT_TRUE(RunUntil([&] { return Row(popup, 1) && popup->IsReady(); }));
  RunFor(1);
  const auto row = Row(popup, 1);
  EXPECT_TRUE(row->TaskButton->IsInteractable());
  row->TaskButton->Click();  // as a tap would: nothing while it takes no presses
  ASSERT_TRUE(RunUntil([&] { return Current() == "post11"; }));
  EXPECT_EQ(Stars(), 2);
}

TEST_F(TasksPopupTest, TooFewStarsOpenTheNoStarPopupAndTakeNothing) {
  const auto popup = OpenTasks();
  // No stars were given, so 0 are held against a price of 1.
  Row(popup, 1)->TaskButton->onClick.Fire();
  ASSERT_TRUE(RunUntil([&] { return popups->IsOpen<NoStarPopup>(); }));
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(TaskOf(11).State, TaskState::InProgress);
  // No scene has started either: the press ended at the check of the stars.
  EXPECT_EQ(Current(), "-");
}

TEST_F(TasksPopupTest, ARowPressedWhileACutsceneIsCurrentDoesNothing) {
  GiveStars(3);
  const auto popup = OpenTasks();
  // The scene waits to be skipped and nobody skips it, so it stays current for the whole of the
  // test.
  manager->PlayCutsceneByName("pre41");
  Row(popup, 1)->TaskButton->onClick.Fire();
  // Long enough for a payment to show itself, had the press started one.
  RunFor(3);
  EXPECT_EQ(Stars(), 3);
  EXPECT_EQ(TaskOf(11).State, TaskState::InProgress);
  // A payment locks the popup as soon as it begins, so an unlocked popup shows that none did.
  EXPECT_TRUE(popup->IsInteractable());
}

TEST_F(TasksPopupTest, ACountdownEndingDuringAPaymentLeavesThePopupOpenAndTurnsItsRowToDo) {
  ReachTheCountdown();
  GiveStars(5);
  // Quest 4 would normally wait for quest 3. It is activated by hand from the full collection, and
  // its opening scene pre41 is ended next, because rows do nothing while a cutscene is current.
  quests->ActivateQuest(*quests->questCollection->FindQuestById(4));  // a second row to pay
  EndCutscene();
  const auto popup = OpenTasks();
  const auto timed = Row(popup, 2);
  ASSERT_TRUE(timed);
  EXPECT_TRUE(timed->CoinArea->IsActiveSelf());
  // Of the 90 seconds 89 pass while the game is away, which leaves the end of the countdown to
  // fall into the payment started below.
  Away(89);  // a second of the countdown is left
  ASSERT_TRUE(popups->IsOpen<TasksPopup>());
  Row(popup, 4)->TaskButton->onClick.Fire();
  RunFor(1.5);  // the countdown ends while the star still flies
  // The popup has to survive the end of the countdown, because the payment for task 41 is still
  // under way in it. The timed row changes in place, from its coin area to its do-it area.
  EXPECT_TRUE(popups->IsOpen<TasksPopup>());
  EXPECT_TRUE(timed->DoItArea->IsActiveSelf());
  EXPECT_EQ(TaskOf(21).State, TaskState::CountdownFinish);
  ASSERT_TRUE(RunUntil([&] { return TaskOf(41).State == TaskState::Completed; }));
  // Only task 41 was paid for: 5 - 1 = 4.
  EXPECT_EQ(Stars(), 4);
}

// Finishing now brings the end of the wait forward: the time-up scene plays then, and not again when the time
// would have been up, and the task completes after it. The café has seen what the history replays.
TEST_F(TasksPopupTest, FinishingNowPaysOncePlaysTheTimeUpSceneAndThenCompletesTheTask) {
  ReachTheCountdown();
  inventory->Process(ExchangeData::Of(ScoreType::Coin, 5000), 0);
  // Read after the coins were added, so the comparison holds whatever the player started with.
  const int coins = inventory->GetValue(ScoreType::Coin);
  const auto popup = popups->Show<TimedTaskPopup>();
  popup->Init(quests->activeQuestCollection.FindTaskById(21), false);
  popup->OnFinishNowPressed();
  // The second press comes in the same frame and must cost nothing: one price of 2000 is gone, not
  // 4000.
  popup->OnFinishNowPressed();
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins - popup->Price());
  EXPECT_EQ(popup->Price(), 2000);
  // The timer's entry goes with the payment; left in place, it would run out later and ask for the
  // time-up scene again.
  EXPECT_FALSE(
      Get<TimeManager>()->activeEntryLogExists(storyQuests->node, ExtendedQuestManager::TimedTaskKey(21)));
  std::vector<std::string> played;
  // Each skipped scene brings on the next, so the names are collected in playing order: up21 ends
  // the wait, post21 closes the task, and pre31 belongs to quest 3, which opens after it.
  for (int i = 0; i < 3 && manager->IsAnyCutsceneRunning(); ++i) {
    played.push_back(Current());
    EndCutscene();
  }
  EXPECT_THAT(played, testing::ElementsAre("up21", "post21", "pre31"));
  EXPECT_EQ(TaskOf(21).State, TaskState::Completed);
  EXPECT_THAT(
      storyQuests->GetCompletedCutSceneList(),
      testing::ElementsAre("pre11", "post11", "pre12", "pre21", "start21", "up21", "post21", "pre31"));
  // Goes well past the 90 seconds at which the countdown would have ended by itself; no scene may
  // come of it.
  Away(120);
  RunFor(1);
  EXPECT_EQ(Current(), "-");
}

// Paid for as its time was up, the countdown has had its time-up scene asked for already: it plays once.
TEST_F(TasksPopupTest, FinishingNowAsTheCountdownEndsPlaysItsTimeUpSceneOnce) {
  ReachTheCountdown();
  inventory->Process(ExchangeData::Of(ScoreType::Coin, 5000), 0);
  const auto popup = popups->Show<TimedTaskPopup>();
  popup->Init(quests->activeQuestCollection.FindTaskById(21), false);
  // One second more than the countdown's 90, so its time is up while the popup is still there to
  // be pressed. The assertion below makes sure that the popup has not begun to close by itself.
  Away(91);
  RunFor(0.5);
  ASSERT_FALSE(popup->IsClosing());
  popup->OnFinishNowPressed();
  std::vector<std::string> played;
  // Waits up to 3 seconds for each next scene, since there may be a gap between two of them, and a
  // second up21 might come late. The limit of 5 ends the loop if scenes keep coming.
  while (played.size() < 5 && RunUntil([&] { return manager->IsAnyCutsceneRunning(); }, 3)) {
    played.push_back(Current());
    EndCutscene();
  }
  EXPECT_EQ(std::ranges::count(played, "up21"), 1) << fmt::format("{}", fmt::join(played, " "));
  EXPECT_EQ(TaskOf(21).State, TaskState::Completed);
}

TEST_F(TasksPopupTest, FinishingAnAreaReportsItsAchievementAndThoseOfTheAreasBeforeIt) {
  // The recording service is put in place before the manager starts, so that the manager's reports
  // arrive in it.
  auto& service = host::PlayGamesService::Use<RecordedGamesService>();
  Start<SocialPlatformAchievementsManager>();
  using Ids = SocialPlatformAchievementConstants;
  // In order: the end of area 3, an episode inside area 4, and the end of area 0. Only the first
  // of them has achievements to report.
  const std::array<EpisodeData, 3> episodes{EpisodeData{.episodeNo = 3, .areaNo = 3, .IsEndOfArea = true},
                                            EpisodeData{.episodeNo = 10, .areaNo = 4},
                                            EpisodeData{.episodeNo = 2, .areaNo = 0, .IsEndOfArea = true}};
  EpisodeCompletePopup::ShowFor(episodes[1]);
  EpisodeCompletePopup::ShowFor(episodes[2]);
  EXPECT_TRUE(service.reports.empty()) << "not the end of an area, and the first area has none";
  popups->HideActivePopup();
  RunFor(1);

  int nextSteps = 0;
  engine::Lifetime lifetime;
  // Counts how often the story is told to go on, which must happen once and only after the popup
  // has gone.
  storyQuests->OnGameStateFree.Subscribe(lifetime, [&] { ++nextSteps; });
  EpisodeCompletePopup::ShowFor(episodes[0]);
  // Area 3 reports 1, 2 and 3, so achievements missed for earlier areas are made up for. The
  // exchange empties the list as it reads it.
  EXPECT_EQ(
      std::exchange(service.reports, {}),
      (std::vector<std::string>{Ids::AREA_COMPLETE_1[0], Ids::AREA_COMPLETE_2[0], Ids::AREA_COMPLETE_3[0]}));
  const auto popup = popups->GetActivePopup<EpisodeCompletePopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->completeTextLocalizedLabelUI->LocalizationKey(), EpisodeCompletePopup::AreaKey);
  // A press during the enter animation is ignored, so the popup cannot be claimed before the
  // player has seen it. The same press one second later closes it.
  popup->ClaimButton->onClick.Fire();  // still coming in
  RunFor(0.05);
  EXPECT_FALSE(popup->IsClosing());
  RunFor(1);
  popup->ClaimButton->onClick.Fire();
  EXPECT_TRUE(popup->IsClosing());
  // The reference turns false when the popup is destroyed, and NextSeconds counts from there: the
  // checks lie 0.1 seconds before and after it.
  ASSERT_TRUE(RunUntil([&] { return !popup; }, 1));
  RunFor(EpisodeCompletePopup::NextSeconds - 0.1);
  EXPECT_EQ(nextSteps, 0);
  RunFor(0.2);
  EXPECT_EQ(nextSteps, 1) << "episode 3, before any share: the next quests, without a share offer";
}

TEST_F(TasksPopupTest, TheCountdownPopupTicksItsSecondsAwayAndGoesWithNoneLeft) {
  ReachTheCountdown();
  // 90 - 87 leaves 3 seconds, the "00:03" expected below.
  Away(87);
  const auto popup = popups->Show<TimedTaskPopup>();
  popup->Init(quests->activeQuestCollection.FindTaskById(21), false);
  EXPECT_EQ(popup->TimeLeft->Text(), "00:03");
  // Two ticks have passed, from 3 to 2 to 1. The third is due at 3.0 seconds, between this check
  // and the one at 3.1.
  RunFor(2.9);
  EXPECT_FALSE(popup->IsClosing());
  EXPECT_EQ(popup->TimeLeft->Text(), "00:01");
  RunFor(0.2);
  EXPECT_TRUE(popup->IsClosing()) << "after its third tick";

  // One opened for a task with no time left goes at once, without a second shown at nought.
  RunFor(1);
  const auto late = popups->Show<TimedTaskPopup>();
  // Task 11 has no countdown, so there is no time left for it.
  late->Init(quests->activeQuestCollection.FindTaskById(11), false);
  Step();
  EXPECT_TRUE(late->IsClosing());
}

TEST_F(TasksPopupTest, TheTimedTasksCharacterSlidesInAsItOpensAndBackAsItCloses) {
  ReachTheCountdown();
  const auto popup = popups->Show<TimedTaskPopup>();
  popup->Init(quests->activeQuestCollection.FindTaskById(21), false);
  ASSERT_TRUE(popup->CharacterImage);
  const auto picture = popup->CharacterImage;
  // Read before the first frame runs, because the slide moves the picture away from its place from
  // then on.
  const float home = picture->AnchoredPosition().x;  // as the template places it
  // A negative slide starts to the left of home; the comparisons below depend on that sign.
  ASSERT_LT(popup->CharacterImageSlide.x, 0);
  Step();
  EXPECT_LT(picture->AnchoredPosition().x, home - 100);  // comes in from the left
  RunFor(0.5);
  EXPECT_NEAR(picture->AnchoredPosition().x, home, 1);
  popup->Close();
  RunFor(0.1);
  // The picture has to outlive the call to Close for the way back to be seen at all.
  ASSERT_TRUE(picture);
  EXPECT_LT(picture->AnchoredPosition().x, home - 1);  // on its way back
}

// A gift takes two clicks, one to open the box and one to collect. Clicks during the enter
// animation and during the opening must be swallowed, or a quick double tap would collect a gift
// that the player never saw.
TEST_F(TasksPopupTest, TwoGiftsReachedAtOnceOpenOneAfterTheOtherEachWithItsOwnRewards) {
  const std::vector<ExchangeData> quarter{ExchangeData::Of(ScoreType::Coin, 50)};
  const std::vector<ExchangeData> threeQuarters{ExchangeData::Of(ScoreType::Coin, 100)};
  TaskProgressRewardPopup::Offer(*popups, {quarter, LogConstants::EPISODE_REWARD_25, {0, 0, 0}});
  // Offered while the first is open, so it has to be kept with its own reason and rewards until
  // the first has gone.
  TaskProgressRewardPopup::Offer(*popups, {threeQuarters, LogConstants::EPISODE_REWARD_75, {0, 0, 0}});
  const auto first = popups->GetActivePopup<TaskProgressRewardPopup>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->LogReason(), LogConstants::EPISODE_REWARD_25);
  EXPECT_EQ(first->Rewards()[0].Value, 50);
  first->OnPointerClick({});  // during the enter animation: nothing
  EXPECT_FALSE(first->IsGiftOpened());
  // Past the enter animation, after which the popup shows its hint and takes clicks.
  RunFor(0.6);
  ASSERT_TRUE(first->Hint);
  EXPECT_EQ(first->Hint->LocalizationKey(), "ui.popup.progressgift.hint");
  first->OnPointerClick({});
  EXPECT_TRUE(first->IsGiftOpened());
  EXPECT_FALSE(first->Hint->node->IsActiveSelf());  // what it said is done
  first->OnPointerClick({});                        // the box is still opening
  EXPECT_TRUE(popups->IsOpen<TaskProgressRewardPopup>());
  RunFor(TaskProgressRewardPopup::OpeningSeconds + 0.1);
  ASSERT_TRUE(first->IsGiftShown());
  // The hint is hidden while the box opens and comes back with another text, now asking for the
  // second click.
  EXPECT_TRUE(first->Hint->node->IsActiveSelf());
  EXPECT_EQ(first->Hint->LocalizationKey(), "ui.popup.progressgift.collect");
  first->OnPointerClick({});
  ASSERT_TRUE(RunUntil([&] { return !first; }, 2));
  // The second waits for the first's HUD to come back, then opens with its own rewards.
  ASSERT_TRUE(RunUntil([&] { return popups->IsOpen<TaskProgressRewardPopup>(); }, 1));
  const auto second = popups->GetActivePopup<TaskProgressRewardPopup>();
  EXPECT_EQ(second->LogReason(), LogConstants::EPISODE_REWARD_75);
  // 100 and not 50: the rewards of the first gift were not carried over.
  EXPECT_EQ(second->Rewards()[0].Value, 100);
}

TEST_F(TasksPopupTest, TheGiftPopupComesAndGoesWithoutThePopupSounds) {
  // With sounds not ready, the silence expected of the gift would prove nothing.
  ASSERT_TRUE(sounds && sounds->IsReady());
  const auto card = popups->Show<NewDayPopup>();  // a popup like most: it sounds as it opens
  Step(2);
  EXPECT_TRUE(sounds->IsPlaying("1"));
  card->Close();
  // Lets both popup sounds run out, so that one heard later could only come from the gift.
  RunFor(3);
  ASSERT_FALSE(sounds->IsPlaying("1") || sounds->IsPlaying("2"));

  TaskProgressRewardPopup::Offer(
      *popups, {{ExchangeData::Of(ScoreType::Coin, 50)}, LogConstants::EPISODE_REWARD_25, {0, 0, 0}});
  const auto gift = popups->GetActivePopup<TaskProgressRewardPopup>();
  ASSERT_TRUE(gift);
  Step(2);
  EXPECT_FALSE(sounds->IsPlaying("1"));
  RunFor(0.6);
  gift->OnPointerClick({});
  RunFor(TaskProgressRewardPopup::OpeningSeconds + 0.1);
  ASSERT_TRUE(gift->IsGiftShown());
  gift->OnPointerClick({});
  // The same two frames after the collecting click as were given to the card's opening sound.
  Step(2);
  EXPECT_FALSE(sounds->IsPlaying("2"));
  EXPECT_TRUE(RunUntil([&] { return !gift; }, 2));
}

// The gift opens seconds after the quest's acceptance, once the bar has filled; a game that ended meanwhile
// would start again with the bar past the marker and the marker hidden, so the journal holds the gift from
// the acceptance on, and the popup commits it no more.
TEST_F(TasksPopupTest, AGiftThatTheBarPassesIsCommittedAsTheQuestIsAccepted) {
  std::string story = defaultStory;
  const std::string episode = R"(name="story.episode.1" areaNo="0">)";
  // The gift is inserted directly behind the opening tag of episode 1, so the rest of the default
  // story stays as it is.
  story.replace(story.find(episode), episode.size(),
                episode + R"(<quarterRewards t="Score" st="1" v="50"/>)");
  LoadStory(defaultQuests, defaultStoryQuests, story);
  StartTheShop();
  // Tasks 11 and 12 are worth 30 + 30 = 60 percent, which takes the bar past the quarter mark. The
  // states are set by hand, so no cutscene stands in the way.
  for (const auto& task : QuestOf(1).ActiveTaskList) task->State = TaskState::Completed;
  QuestOf(1).ChangeState(Finished);
  popups->Show<TasksPopup>(TasksPopupData("TasksTab"));
  // The popup accepts a finished quest by itself once it is open. The gift is checked at this
  // moment, before its own popup appears.
  ASSERT_TRUE(RunUntil([&] { return QuestOf(1).QuestState == Accepted; }));
  ASSERT_FALSE(popups->IsOpen<TaskProgressRewardPopup>());
  const auto journal = Get<ExchangeManager>();
  const ExchangeData gift = ExchangeData::Of(ScoreType::Coin, 50);
  // Reverting succeeds only when the journal holds the entry, and removes it. It serves as the
  // check here, so the entry is committed again below before the story goes on.
  EXPECT_TRUE(journal->RevertExchange(gift, LogConstants::EPISODE_REWARD_25))
      << "committed as it was accepted";
  journal->CommitExchange(gift, LogConstants::EPISODE_REWARD_25);
  ASSERT_TRUE(RunUntil([&] { return popups->IsOpen<TaskProgressRewardPopup>(); }, 3));
  RunFor(1);
  EXPECT_TRUE(journal->RevertExchange(gift, LogConstants::EPISODE_REWARD_25));
  // The first revert took the one entry; a second success would mean that the popup had committed
  // the gift again.
  EXPECT_FALSE(journal->RevertExchange(gift, LogConstants::EPISODE_REWARD_25)) << "committed once";
}

TEST_F(TasksPopupTest, AnEpisodesRewardsAreCommittedAsItsLastQuestIsFinished) {
  // Quests 1 and 2 are accepted by hand, and each check for available quests opens the next one,
  // which leads to quest 3 without any payment.
  QuestOf(1).ChangeState(Accepted);
  quests->CheckForNewAvailableQuests();
  QuestOf(2).ChangeState(Accepted);
  quests->CheckForNewAvailableQuests();
  // 30 + 30 + 40 = 100 percent from the first two quests; the last quest still has to be finished
  // for the episode to be complete.
  ASSERT_EQ(storyQuests->EpisodeCompletePercentage, 100);
  engine::Lifetime lifetime;
  storyQuests->OnEpisodeComplete.Subscribe(
      lifetime, [](const EpisodeData& episode, ActiveQuest&) { EpisodeCompletePopup::ShowFor(episode); });
  const auto journal = Get<ExchangeManager>();
  const ExchangeData reward = ExchangeData::Of(ScoreType::Coin, 100);
  const int coins = inventory->GetValue(ScoreType::Coin);
  storyQuests->CompleteTask(TaskOf(31));
  // The closing scene is waiting to be skipped, so the popup of the episode cannot have opened
  // yet. What the journal holds now was committed by the story itself.
  ASSERT_EQ(Current(), "post31");
  EXPECT_TRUE(journal->RevertExchange(reward, LogConstants::EPISODE_COMPLETE, 1))
      << "committed as the quest was finished, before its closing cutscene";
  // Puts back the entry that the check has just removed, so that the claim below finds it.
  journal->CommitExchange(reward, LogConstants::EPISODE_COMPLETE, 1);
  EndCutscene();
  const auto popup = popups->GetActivePopup<EpisodeCompletePopup>();
  ASSERT_TRUE(popup);
  RunFor(1);
  popup->ClaimButton->onClick.Fire();
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins + 100);
  // The claim has used up the journal's entry. One left over would mean a second commit, and the
  // reward could be paid again.
  EXPECT_FALSE(journal->RevertExchange(reward, LogConstants::EPISODE_COMPLETE, 1)) << "committed once";
}

TEST_F(TasksPopupTest, AGiftMarkerShowsOnlyBelowItsShareAndWithRewards) {
  const auto popup = OpenTasks();
  const auto markers = popup->node->GetAllInChildren<TaskProgressReward>(true);
  // The search includes inactive nodes, because a marker without rewards is hidden.
  ASSERT_EQ(markers.size(), 2u);
  const auto& marker = markers[0];
  const std::vector<ExchangeData> rewards{ExchangeData::Of(ScoreType::Coin, 50)};
  const struct {
    int initial;
    bool withRewards;
    bool shown;
  } cases[] = {{20, true, true}, {25, true, false}, {20, false, false}};
  for (const auto& [initial, withRewards, shown] : cases) {
    marker->Init(initial, withRewards ? rewards : std::vector<ExchangeData>{},
                 LogConstants::EPISODE_REWARD_25);
    EXPECT_EQ(marker->node->IsActiveSelf(), shown) << initial;
    EXPECT_EQ(marker->CanActivateForValue(30), shown) << initial;
    // 24 is still short of the mark, so not even a shown marker may be activated by it.
    EXPECT_FALSE(marker->CanActivateForValue(24));
  }
  // The last case left the marker without rewards, so it is set up again before the bar passes it.
  marker->Init(20, rewards, LogConstants::EPISODE_REWARD_25);
  // Going from 20 to 30 crosses 25: the marker hides, the gift opens, and the tasks popup closes
  // to make room for it.
  marker->ValueChanged(30);
  EXPECT_FALSE(marker->node->IsActiveSelf());
  EXPECT_TRUE(popups->IsOpen<TaskProgressRewardPopup>());
  EXPECT_TRUE(RunUntil([&] { return !popups->IsOpen<TasksPopup>(); }, 2));
}

// Three new quests and two slots: the opening for two plays once the café is ready, the button's dot closes
// meanwhile, and a second announcement while it plays is dropped.
TEST_F(TasksPopupTest, NewQuestsAreAnnouncedBesideTheTasksButtonOneAnnouncementAtATime) {
  // All three quests ask only for level 1, so they are open together; in the default story each
  // waits for the one before.
  LoadStory(R"(
    <Quest Id="1" TypeId="1" Name="q1"><Requirements Type="Level" Value="1"/><Pay id="11" order="1"/></Quest>
    <Quest Id="2" TypeId="1" Name="q2"><Requirements Type="Level" Value="1"/><Pay id="21" order="1"/></Quest>
    <Quest Id="3" TypeId="1" Name="q3"><Requirements Type="Level" Value="1"/><Pay id="31" order="1"/></Quest>)",
            R"(<StoryQuestCollection name="StoryQuests">
      <StoryQuests QuestId="1" AreaNo="0" EpisodeNo="1"/>
      <StoryQuests QuestId="2" AreaNo="0" EpisodeNo="1"/>
      <StoryQuests QuestId="3" AreaNo="0" EpisodeNo="1" IsLastQuest="true"/>
    </StoryQuestCollection>)");
  canvas = engine::Instantiate("MainCanvas");
  AddMarkup(
      R"(<Row name="Announce" component="TaskIntroduceArea Animator" machine="TaskIntroduce" Animator="."
                    TaskIntroduceItems="Slot1 Slot2" TaskButtonAnimator="Dot">
      <RectTransform name="Slot1" component="TaskIntroduceItem"><Image name="Icon"/></RectTransform>
      <RectTransform name="Slot2" component="TaskIntroduceItem"><Image name="Icon"/></RectTransform>
      <RectTransform name="Dot" component="Animator" machine="TaskButtonNotification"/>
    </Row>)");
  const auto area = engine::Instantiate("Announce", canvas)->Get<TaskIntroduceArea>();
  Step();
  // Three new quests meet two slots, so the opening chosen below is the one for two.
  for (const int id : {1, 2, 3}) QuestOf(id).ChangeState(New);
  area->Run();  // the café has not said it is ready
  RunFor(area->ShowDelay + 0.1);
  EXPECT_FALSE(area->IsRunning());
  EXPECT_TRUE(area->Animator->IsIn("Idle"));

  // This signal is what tells the area that the café is ready. Until it has come, Run does nothing
  // and does not catch up later, which is why Run is called again after it.
  engine::Container::Current()->Signals().Fire(MainSceneLoaderCompleteSignal{});
  area->Run();
  // The area counts as running from the call on, although its animation starts only after
  // ShowDelay.
  EXPECT_TRUE(area->IsRunning());
  RunFor(area->ShowDelay + 0.1);
  EXPECT_TRUE(area->Animator->IsIn("Task_Open2"));
  EXPECT_TRUE(area->TaskButtonAnimator->IsIn("TaskButton_Notification_Close"));
  // A restarted animation would begin again at a lower time; a later reading that is higher shows
  // that the second Run left it alone.
  const float played = area->Animator->NormalizedTime();
  area->Run();  // dropped: the first goes on
  RunFor(0.2);
  EXPECT_GT(area->Animator->NormalizedTime(), played);
  ASSERT_TRUE(RunUntil([&] { return !area->IsRunning(); }, 3));
  EXPECT_TRUE(area->TaskButtonAnimator->IsIn("TaskButton_Notification_Open"));

  // With no quest in the state New, Run ends at once, although the café is ready.
  for (const int id : {1, 2, 3}) QuestOf(id).ChangeState(Active);
  area->Run();  // nothing new
  EXPECT_FALSE(area->IsRunning());
}

TEST_F(TasksPopupTest, TheTasksButtonsDotShowsWhileAQuestIsNew) {
  Start<BadgeManager>();
  const auto badges = Get<BadgeManager>();
  QuestOf(1).ChangeState(New);
  // The icon is added after the quest has become new, so it has to find the state already there
  // and not only hear of later changes.
  engine::Node::Create("TasksButton")->Add<NewQuestIcon>();
  Step();
  EXPECT_TRUE(badges->HasBadge(NewQuestIcon::BadgeName));
  badges->ClearBadge(NewQuestIcon::BadgeName);  // as the tasks page does when it opens
  QuestOf(1).ChangeState(Active);
  EXPECT_FALSE(badges->HasBadge(NewQuestIcon::BadgeName));
  // No frame passes between the changes below: the badge follows each change of state at once.
  QuestOf(1).ChangeState(New);
  EXPECT_TRUE(badges->HasBadge(NewQuestIcon::BadgeName));
  QuestOf(1).ChangeState(Active);
  EXPECT_FALSE(badges->HasBadge(NewQuestIcon::BadgeName));
}

TEST_F(TasksPopupTest, TheNewDayCardCallsBackOnceOnTheFirstFrameAfterItClosed) {
  int calls = 0;
  const auto card = popups->Show<NewDayPopup>();
  card->Init([&] { ++calls; });
  RunFor(1);
  EXPECT_EQ(calls, 0);
  // The callback must not run inside Close. The count is still 0 directly after it, 1 after the
  // next frame, and stays 1.
  card->Close();
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  RunFor(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TasksPopupTest, ALetterPaysItsPackOnceByTheButtonOrTheBackKeyAndMarksItsNews) {
  // The letter marks badges and pays a reward pack, so both managers are started before it is
  // shown.
  Start<BadgeManager, RewardPackManager>();
  const auto badges = Get<BadgeManager>();
  const int coins = inventory->GetValue(ScoreType::Coin);
  NewspaperData letter;
  letter.Layout = NewspaperLayout::Letter;
  letter.Text = "ui.popup.letter.title";
  letter.EpisodeNo = "3";
  letter.Order = 2;
  bool closed = false;
  const auto popup = popups->Show<LetterPopup>([&] { closed = true; }, letter);
  Step();
  ASSERT_FALSE(popup->Rewards().empty());
  // The amount is read from the popup, so the test holds for a pack of another size.
  const int pack = popup->Rewards()[0].Value;
  // The badge's name ends in the episode and the order written together: "3" and 2 give 32. The
  // two badges above it in the hierarchy are set with it.
  EXPECT_TRUE(badges->HasBadge("taskpopup.news.item32"));
  EXPECT_TRUE(badges->HasBadge("taskpopup.news"));
  EXPECT_TRUE(badges->HasBadge("taskpopup.asset"));
  RunFor(0.5);
  popup->ClaimButton->onClick.Fire();
  popup->ClaimButton->onClick.Fire();  // while it closes
  // Two button presses and the back key all reach the same letter; only the first pays and starts
  // the closing.
  popup->OnEscapePressed();
  EXPECT_TRUE(closed);
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins + pack);
  ASSERT_TRUE(RunUntil([&] { return !popup; }, 2));

  const auto second = popups->Show<LetterPopup>(nullptr, letter);
  RunFor(0.5);
  second->OnEscapePressed();
  second->OnEscapePressed();
  // Paying once holds for one opening of the letter: shown again, the same letter pays its pack
  // again, so two packs have been added in all. It also takes no callback here.
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins + 2 * pack);
}

TEST_F(TasksPopupTest, AMapAnimationGoesAfterItsTimeOrItsLastParticle) {
  const struct {
    float duration;
    double before, after;
  } cases[] = {{2, 1.9, 2.2}, {0, 0.2, 2}};
  for (const auto& [duration, before, after] : cases) {
    const auto animation = engine::Node::Create("Sparkles");
    const auto particles = engine::Node::Create("Burst", animation)->Add<engine::ParticleSystem>();
    particles->burst = 5;
    particles->duration = 0.1f;
    particles->loop = false;
    particles->lifetime = {0.5f, 0.5f};
    particles->Play();
    const auto remover = animation->Add<DestroyAfterParticleEmitComplete>();
    remover->SetDuration(duration);
    int completed = 0;
    remover->OnComplete = [&] { ++completed; };
    RunFor(before);
    EXPECT_TRUE(animation) << duration;
    EXPECT_EQ(completed, 0);
    // The time before the first check has already passed, so only the difference is run.
    RunFor(after - before);
    EXPECT_FALSE(animation) << duration;
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TasksPopupTest, TheStarsHeldAndSpentAreCheckedAgainstTheLevelOnce) {
  Start<MockScoreManager>();
  // The check is made once per run of the process and remembered in static state, so earlier tests
  // have to be forgotten here.
  OffBalanceChecker::ResetForTests();
  const auto common = Get<DataManager>()->GetData<NimbCommonData>();
  const auto checker = engine::Node::Create("Checker")->Add<OffBalanceChecker>();
  const struct {
    int level, held;
    QuestStateType first;  // quest 1: tasks of 1 and 1 star
    bool firstTaskDone;
    int spent, difference;
  } cases[] = {
      {1, 0, Active, false, 0, 0}, {3, 0, Finished, false, 2, 0}, {3, 1, Accepted, false, 2, -1},
      {2, 0, Active, true, 1, 0},  {5, 4, Active, false, 0, 0},
  };
  for (const auto& c : cases) {
    common->Level = c.level;
    // Brings the stars to exactly the number wanted; the amount is negative when the case before
    // held more.
    inventory->Process(ExchangeData::Of(ScoreType::Star, c.held - Stars()), 0);
    // A finished or accepted quest counts the stars of all its tasks, whatever the tasks' own
    // states say. An active quest counts only the completed ones.
    QuestOf(1).QuestState = c.first;
    TaskOf(11).State = c.firstTaskDone ? TaskState::Completed : TaskState::InProgress;
    const auto balance = checker->Count();
    EXPECT_EQ(balance.spent, c.spent) << c.level << " " << c.held;
    EXPECT_EQ(balance.Difference(), c.difference) << c.level << " " << c.held;
  }
  // The checker's own: the bundle manager may still be clearing its cache meanwhile, and say so.
  const auto checks = [&] {
    std::vector<LogRecorder::Dev> own;
    std::ranges::copy_if(logs.dev, std::back_inserter(own), [](const auto& log) {
      return log.message == "Level and Used star is not matching";
    });
    return own;
  };
  logs.dev.clear();
  RunFor(0.5);  // the last case balances: nothing to say
  EXPECT_TRUE(OffBalanceChecker::IsChecked());
  EXPECT_TRUE(checks().empty());
  // Level 10 asks for 9 stars; 4 are held from the last case and none are spent, so 5 are missing.
  common->Level = 10;
  checker->CheckBalance();
  ASSERT_EQ(checks().size(), 1u);
  EXPECT_EQ(checks()[0].extra["diff"], 5);
  EXPECT_EQ(checks()[0].extra["mustHaveStar"], 9);
  EXPECT_EQ(checks()[0].extra.begin().key(), "diff");
  // A second scene in the same run checks nothing.
  logs.dev.clear();
  // The level still does not match the stars, so only the remembered check keeps this second
  // checker silent.
  engine::Node::Create("Again")->Add<OffBalanceChecker>();
  RunFor(0.5);
  EXPECT_TRUE(checks().empty());
}

TEST_F(TasksPopupTest, ATasksRewardsArePaidWhenTheStoryCollectsTheEarnings) {
  const auto giver = engine::Node::Create("Giver")->Add<AfterCutsceneRewardGiver>();
  ASSERT_EQ(AfterCutsceneRewardGiver::Instance, giver);
  const int coins = inventory->GetValue(ScoreType::Coin);
  giver->AddRewards({ExchangeData::Of(ScoreType::Coin, 120)});
  giver->AddRewards({ExchangeData::Of(ScoreType::Coin, 30)});
  // The two lots stay separate while they wait, and the inventory does not change before
  // GiveRewards.
  EXPECT_EQ(giver->Pending().size(), 2u);
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins);
  giver->GiveRewards();
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins + 150);
  EXPECT_TRUE(giver->Pending().empty());
  // The list was emptied by the first call, so a second one adds nothing to the 120 + 30 = 150
  // coins.
  giver->GiveRewards();
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins + 150);
}

// A task's rewards are committed in the frame that takes its stars, whose save holds both: a game ended while
// the stars fly starts again with neither, and not with the rewards paid and the task still to pay.
TEST_F(TasksPopupTest, ATasksRewardsAreCommittedWithItsPaymentAndNotBefore) {
  std::string story = defaultQuests;
  const std::string pay = R"(<Pay id="11" order="1"/>)";
  // Writes task 11 out in full with the values that the Pay macro would give it, because the macro
  // has no place for the reward of 40 coins.
  story.replace(story.find(pay), pay.size(),
                R"(<Tasks Id="11" Type="1" Order="1"><Price t="Score" st="2" v="1"/>)"
                R"(<TaskParameters Key="Target" Value="1"/><Rewards t="Score" st="1" v="40"/></Tasks>)");
  LoadStory(story);
  StartTheShop();
  // Added before the payment, since the payment hands the rewards to it.
  const auto giver = engine::Node::Create("Giver")->Add<AfterCutsceneRewardGiver>();
  const auto journal = Get<ExchangeManager>();
  const ExchangeData reward = ExchangeData::Of(ScoreType::Coin, 40);
  GiveStars(3);
  const auto popup = OpenTasks();
  Row(popup, 1)->TaskButton->onClick.Fire();
  RunFor(0.5);
  ASSERT_EQ(Stars(), 3) << "the star still flies";
  EXPECT_TRUE(giver->Pending().empty());
  EXPECT_FALSE(journal->RevertExchange(reward, LogConstants::TASK_COLLECT_EARNING));
  // The wait ends in the frame in which the stars drop to 2. The rewards must already be pending
  // and committed then, without another frame in between.
  ASSERT_TRUE(RunUntil([&] { return Stars() == 2; }));
  EXPECT_EQ(giver->Pending().size(), 1u);
  EXPECT_TRUE(journal->RevertExchange(reward, LogConstants::TASK_COLLECT_EARNING))
      << "committed as it is paid";
}

TEST_F(TasksPopupTest, AcceptingAnEpisodesLastQuestShowsTheNextEpisodeFromItsStart) {
  QuestOf(1).ChangeState(Accepted);
  quests->CheckForNewAvailableQuests();
  QuestOf(2).ChangeState(Accepted);
  quests->CheckForNewAvailableQuests();
  // Quest 3 is finished by hand and not yet accepted; accepting it is left to the popup as it
  // opens.
  for (const auto& task : QuestOf(3).ActiveTaskList) task->State = TaskState::Completed;
  QuestOf(3).ChangeState(Finished);
  ASSERT_EQ(storyQuests->ActiveEpisodeNo, 1);
  ASSERT_EQ(storyQuests->EpisodeCompletePercentage, 100);
  const auto popup = OpenTasks();
  EXPECT_EQ(QuestOf(3).QuestState, Accepted);
  EXPECT_EQ(storyQuests->ActiveEpisodeNo, 2);
  const auto tab = popup->node->GetInChildren<TasksTab>();
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->DayText->LocalizationKey(), "story.episode.2");
  // The bar starts at 0 for episode 2 and must not keep the 100 percent of the episode just ended.
  EXPECT_EQ(tab->DayProgressSlider->Value(), 0);
}

}  // namespace
}  // namespace quimbrell
