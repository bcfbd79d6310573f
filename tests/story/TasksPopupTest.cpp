#include "economy/EconomySetup.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/ui/Button.h"
#include "story/tasks/NoStarPopup.h"
#include "story/tasks/TaskItem.h"
#include "story/tasks/TasksPopup.h"
#include "story/tasks/TimedTaskPopup.h"
#include "tests/story/StoryQuestTest.h"

namespace quimbrell {
namespace {

using enum QuestStateType;

class TasksPopupTest : public StoryQuestTest {
 protected:
  void SetUp() override {
    LoadStory();
    RegisterEconomyHandlers(*engine::ProjectContext::Get());
    Start<ExchangeManager, InventoryManager>();
    inventory = Get<InventoryManager>();
    // The story's scene replaced the one with the canvas.
    canvas = engine::Instantiate("MainCanvas");
    popups->UpdatePopupCanvas(true);
  }

  void GiveStars(int stars) { inventory->Process(ExchangeData::Of(ScoreType::Star, stars), 0); }
  int Stars() { return inventory->GetValue(ScoreType::Star); }

  // Opens the tasks and waits until its rows take touches.
  engine::Ref<TasksPopup> OpenTasks() {
    const auto popup = popups->Show<TasksPopup>(TasksPopupData("TasksTab"));
    EXPECT_TRUE(RunUntil([&] {
      return popup->EnterAnimationFinished && popup->IsReady() &&
             !popup->node->GetAllInChildren<TaskItem>().empty();
    }));
    RunFor(1);  // the new rows have come in
    return popup;
  }
  engine::Ref<TaskItem> Row(const engine::Ref<TasksPopup>& popup, int questId) {
    for (const auto& item : popup->node->GetAllInChildren<TaskItem>())
      if (item->Quest() && item->Quest()->Id == questId) return item;
    return nullptr;
  }
  // The timed task of quest 2, paid and counting down.
  void ReachTheCountdown() {
    storyQuests->CompleteTask(TaskOf(11));
    EndCutscene();
    EndCutscene();
    storyQuests->CompleteTask(TaskOf(12));
    storyQuests->AcceptQuest(QuestOf(1));
    EndCutscene();
    storyQuests->StartQuestTimer(TaskOf(21), nullptr);
    EndCutscene();
  }

  engine::Ref<InventoryManager> inventory;
};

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
  ASSERT_TRUE(RunUntil([&] { return Current() == "post11"; }));
  EXPECT_EQ(Stars(), 2);  // the task costs one
  EXPECT_EQ(TaskOf(11).State, TaskState::Completed);
  EXPECT_TRUE(RunUntil([&] { return !popups->IsOpen<TasksPopup>(); }));
}

TEST_F(TasksPopupTest, TooFewStarsOpenTheNoStarPopupAndTakeNothing) {
  const auto popup = OpenTasks();
  Row(popup, 1)->TaskButton->onClick.Fire();
  ASSERT_TRUE(RunUntil([&] { return popups->IsOpen<NoStarPopup>(); }));
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(TaskOf(11).State, TaskState::InProgress);
  EXPECT_EQ(Current(), "-");
}

TEST_F(TasksPopupTest, ARowPressedWhileACutsceneIsCurrentDoesNothing) {
  GiveStars(3);
  const auto popup = OpenTasks();
  manager->PlayCutsceneByName("pre41");
  Row(popup, 1)->TaskButton->onClick.Fire();
  RunFor(3);
  EXPECT_EQ(Stars(), 3);
  EXPECT_EQ(TaskOf(11).State, TaskState::InProgress);
  EXPECT_TRUE(popup->IsInteractable());
}

TEST_F(TasksPopupTest, ACountdownEndingDuringAPaymentLeavesThePopupOpenAndTurnsItsRowToDo) {
  ReachTheCountdown();
  GiveStars(5);
  quests->ActivateQuest(*quests->questCollection->FindQuestById(4));  // a second row to pay
  EndCutscene();
  const auto popup = OpenTasks();
  const auto timed = Row(popup, 2);
  ASSERT_TRUE(timed);
  EXPECT_TRUE(timed->CoinArea->IsActiveSelf());
  Away(89);  // a second of the countdown is left
  ASSERT_TRUE(popups->IsOpen<TasksPopup>());
  Row(popup, 4)->TaskButton->onClick.Fire();
  RunFor(1.5);  // the countdown ends while the star still flies
  EXPECT_TRUE(popups->IsOpen<TasksPopup>());
  EXPECT_TRUE(timed->DoItArea->IsActiveSelf());
  EXPECT_EQ(TaskOf(21).State, TaskState::CountdownFinish);
  ASSERT_TRUE(RunUntil([&] { return TaskOf(41).State == TaskState::Completed; }));
  EXPECT_EQ(Stars(), 4);
}

TEST_F(TasksPopupTest, FinishingNowPaysOnceAndNoTimeUpSceneFollows) {
  ReachTheCountdown();
  inventory->Process(ExchangeData::Of(ScoreType::Coin, 5000), 0);
  const int coins = inventory->GetValue(ScoreType::Coin);
  const auto popup = popups->Show<TimedTaskPopup>();
  popup->Init(quests->activeQuestCollection.FindTaskById(21), false);
  popup->OnFinishNowPressed();
  popup->OnFinishNowPressed();
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins - TimedTaskPopup::Price);
  EXPECT_EQ(TaskOf(21).State, TaskState::Completed);
  EXPECT_EQ(Current(), "post21");
  EndCutscene();
  EXPECT_FALSE(
      Get<TimeManager>()->activeEntryLogExists(storyQuests->node, ExtendedQuestManager::TimedTaskKey(21)));
  if (Current() == "pre31") EndCutscene();
  Away(120);
  RunFor(1);
  EXPECT_NE(Current(), "up21");
}

}  // namespace
}  // namespace quimbrell
