#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Label;
class Template;
}  // namespace engine

namespace quimbrell {

class ActiveQuest;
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

  std::shared_ptr<ActiveQuest> Quest() const { return _activeQuest; }
  std::shared_ptr<ActiveTask> Task() const { return _activeTask; }
  int StartAmount() const { return _startAmount; }

  std::shared_ptr<engine::Template> StarTweenUIObjectTemplate;
  engine::Ref<engine::Button> TaskButton;
  engine::Ref<engine::Image> TaskImage;
  engine::Ref<LocalizedLabelUI> TaskDescription;
  engine::Ref<engine::Node> StarArea, CoinArea, DoItArea, TimerArea, MiniStarTween, SliderArea;
  engine::Ref<engine::Label> StarButtonText, CoinButtonText, MiniStarTweenText, TimerText, RatioText;
  engine::Ref<engine::Node> SliderFill;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnTaskButtonClick();
  void StartTimedTask();
  void PlaySpendAnimation(std::function<void()> callback);
  void ClosePopup();
  void SetRatio(int value, int maximum);

  engine::Inject<PopupManager> popupManager;
  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<DataManager> dataManager;
  engine::InjectOptional<HudController> hudController;
  engine::InjectOptional<SoundManager> soundManager;
  engine::Inject<TaskIconProvider> icons;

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
