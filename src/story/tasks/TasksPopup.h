#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/popups/BasePopup.h"
#include "core/popups/BaseTab.h"
#include "engine/routines/Routine.h"

namespace engine {
class Button;
class Label;
class ScrollView;
class Slider;
class Image;
class SignalBus;
class Template;
class ToggleGroup;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class CharacterManager;
class ExtendedQuestManager;
class InventoryManager;
class LifeManager;
class LocalizedLabelUI;
class QuestManager;
class RateAppManager;
class TaskItem;
class TaskProgressReward;

// Opens the tasks popup on a tab: "TasksTab", "InboxTab", "FriendsTab" or "AssetTab".
//
//   popups->Show<TasksPopup>(TasksPopupData("TasksTab"));
struct TasksPopupData : PopupData {
  static constexpr char PopupName[] = "TasksPopup";

  explicit TasksPopupData(std::string startFrom = "TasksTab", std::optional<int> unlockFoodId = {},
                          engine::Action<> callback = nullptr)
      : PopupData(PopupName, PopupName, defaultPriority, std::move(callback)),
        StartFrom(std::move(startFrom)),
        UnlockFoodId(unlockFoodId) {}

  std::string StartFrom;
  std::optional<int> UnlockFoodId;  // a food whose unlock the cookbook shows
};

// The story's tasks of the episode, and the pages beside them. It takes no input while a task is being
// paid or while its opening routine runs. Each page brings its own toggle, which the popup puts into the
// tab bar in the order of the pages.
class TasksPopup : public PopupOf<TasksPopupData> {
 public:
  void Fields(engine::Archive& a) override;

  void SetInteraction(bool value);
  bool IsReady() const;  // taking input
  bool IsInteractable() const { return _interactable; }
  bool DoRandomTask();
  void ShowTab(engine::Ref<BaseTab> tab, bool active);
  engine::Ref<BaseTab> CurrentTab() const { return _currentTab; }

  void PlayShowAnimation(engine::Action<> callback) override;
  void OnEscapePressed() override;
  void OnClose() override;
  void OnOutsideClick() override;

  bool EnterAnimationFinished = false;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::ToggleGroup> TabButtonGroup;
  std::vector<engine::Ref<BaseTab>> Tabs;

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<CharacterManager> characterManager;
  engine::InjectOptional<class NewspaperAtlasListener> atlasListener;

  void ShowTitleOf(const engine::Ref<BaseTab>& tab);

  engine::Ref<BaseTab> _currentTab;
  bool _started = false;
  bool _interactable = true;
};

// The page of the story's tasks: a row for each quest, and the episode's progress.
class TasksTab : public BaseTab {
 public:
  static constexpr int ClosingQuestId = 152;  // the story's end: no more tasks are listed

  void Fields(engine::Archive& a) override;
  void OnOpenedByTabClick() override;
  void SetInteraction(bool isInteractable) override;
  bool DoRandomTask();

  engine::Ref<TasksPopup> Popup;
  engine::Ref<engine::Node> SliderParticles, NewStoriesArea, TaskContent;
  engine::Ref<engine::Label> SliderValueText;
  engine::Ref<LocalizedLabelUI> DayText;
  engine::Ref<engine::Slider> DayProgressSlider;
  engine::Ref<engine::ScrollView> TaskScroller;
  engine::Ref<engine::Image> EpisodeImage;
  std::shared_ptr<engine::Template> TaskItemTemplate, RateAppTaskTemplate, WatchAndWinTaskTemplate;
  engine::Ref<TaskProgressReward> TaskProgressReward25, TaskProgressReward75;

  std::vector<engine::Ref<TaskItem>> finishedQuestsTaskItems, newQuestsTaskItems, activeQuestsTaskItems;
  std::vector<std::shared_ptr<class ActiveQuest>> activeQuests, finishedQuests, newQuests;
  bool IsCloseTask = false;
  int siblingIndexOffset = 0;  // the extra entries below the quests
  int shownEpisodeNo = 0;

 private:
  void OnStart() override { Run(StartRoutine()); }
  engine::Routine StartRoutine();
  engine::Ref<TaskItem> CreateItem(const std::shared_ptr<class ActiveQuest>& quest);
  void SetBar(float value);
  void ShowEpisode();  // its name, picture, progress and gifts

  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::Inject<QuestManager> questManager;
  engine::Inject<BadgeManager> badgeManager;
  engine::InjectOptional<class SoundManager> soundManager;
  engine::InjectOptional<class AdManager> adManager;
  engine::InjectOptional<RateAppManager> rateAppManager;
};

// The entry below the tasks that asks for a rating of the game.
class TaskRateApp : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void OnRateClicked();

  engine::Ref<engine::Button> Button;

 private:
  void OnStart() override;

  engine::Inject<RateAppManager> rateAppManager;
  engine::Inject<PopupManager> popupManager;
};

// The HUD's tasks button: its alert shows when a task waits and the stars to pay it are likely there.
class TaskButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh();
  bool IsAlertShown() const;

  engine::Ref<engine::Node> AlertIcon;

 private:
  void OnStart() override;
  void OnDestroy() override;
  engine::Routine RefreshOnceQuestsReady();

  engine::Inject<InventoryManager> inventory;
  engine::Inject<LifeManager> lives;
  engine::InjectOptional<ExtendedQuestManager> storyQuests;
  engine::InjectOptional<QuestManager> questManager;
};

}  // namespace quimbrell
