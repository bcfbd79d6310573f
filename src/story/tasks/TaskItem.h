#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Slider;
struct Sprite;
class Template;
}  // namespace engine

namespace NimbCore {
class ConnectionManager;
}

namespace quimbrell {

class ActiveQuest;
class IAssetLoader;
struct ActiveTask;
class CutsceneManager;
class DataManager;
class ExchangeManager;
class SoundManager;
class ExtendedQuestManager;
class HudController;
class InventoryManager;
class LocalizedLabelUI;
class PointerArrow;
class PopupManager;
class TaskIconProvider;
class TasksPopup;

// The bar of a quest of several tasks: one segment a task, the paid ones filled, and "paid/all" beside it.
class TaskItemSlider : public engine::Component {
 public:
  static constexpr float StepSeconds = 0.3f;

  void Fields(engine::Archive& a) override;

  void Init(int value, int maxValue);
  void SetValue(int value);
  void IncreaseValue();  // the bar fills up to the next divider
  void SetDividers();
  void SetVisualState();

  int Value() const { return _value; }
  int MaxValue() const { return _maxValue; }
  int DividerCount() const;

  // For a developer looking at the bar: it starts again at 0 of 2, or 1 of 3, and fills a step every
  // DemoStepSeconds.
  static constexpr float DemoStepSeconds = 3;
  void DebugDemoOfTwo() { StartDemo(0, 2); }
  void DebugDemoOfThree() { StartDemo(1, 3); }

  engine::Ref<engine::Slider> Slider;
  engine::Ref<engine::Image> Fill;
  std::shared_ptr<engine::Sprite> FillSpriteCenter;  // the fill of a full bar
  engine::Ref<engine::Node> DividerTemplate;         // inactive; its parent spans the bar
  engine::Ref<engine::Label> RatioText;

 private:
  void StartDemo(int value, int maxValue);
  engine::Routine Demo();

  int _maxValue = 1;
  int _value = 0;
  std::vector<engine::Ref<engine::Node>> _dividers;
  engine::RoutineHandle demo;
};

// One row of the tasks page: a quest's current task, its price in stars, and the button that pays it.
// Paying flies the stars from the HUD into the row, takes them, closes the popup and completes the task,
// which plays its cutscenes.
class TaskItem : public engine::Component {
 public:
  static constexpr int FinishNowPrice = 2000;

  void Fields(engine::Archive& a) override;

  void Init(std::shared_ptr<ActiveQuest> quest, engine::Ref<TasksPopup> popup);
  void SetInteraction(bool value);
  void PlayEnterAnimation();
  void PlayExitAnimation();
  void CompleteTask();
  void Fill();
  void PlayStarAddAnimation();

  std::shared_ptr<ActiveQuest> Quest() const { return _activeQuest; }
  std::shared_ptr<ActiveTask> Task() const { return _activeTask; }
  int StartAmount() const { return _startAmount; }

  std::shared_ptr<engine::Template> StarTweenUIObjectTemplate;
  engine::Ref<engine::Button> TaskButton;
  engine::Ref<engine::Image> TaskImage;
  engine::Ref<LocalizedLabelUI> TaskDescription;
  engine::Ref<engine::Node> StarArea, CoinArea, DoItArea, TimerArea, MiniStarTween, SliderArea;
  engine::Ref<engine::Label> StarButtonText, CoinButtonText, MiniStarTweenText, TimerText;
  engine::Ref<LocalizedLabelUI> DoItText;
  engine::Ref<engine::Animator> StarAddAnimator, TimerAnimator;
  engine::Ref<TaskItemSlider> Slider;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnTaskButtonClick();
  bool IsNextAreaAtHand();
  void StartTimedTask();
  void PlaySpendAnimation(std::function<void()> callback);
  void HandOverRewards();
  void ClosePopup();
  void ShowTimer(bool counting);

  engine::Inject<PopupManager> popupManager;
  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<DataManager> dataManager;
  engine::InjectOptional<HudController> hudController;
  engine::InjectOptional<SoundManager> soundManager;
  engine::Inject<TaskIconProvider> icons;
  engine::InjectOptional<IAssetLoader> assetLoader;
  engine::InjectOptional<NimbCore::ConnectionManager> connectionManager;

  engine::Ref<TasksPopup> _tasksPopup;
  engine::Ref<PointerArrow> _arrow;
  std::shared_ptr<ActiveQuest> _activeQuest;
  std::shared_ptr<ActiveTask> _activeTask;
  int _startAmount = 0;
  bool _timedTask = false;
  bool _stepQuest = false;
  bool _countingDown = false;
  float _refreshIn = 0;
};

}  // namespace quimbrell
