/*
 * Draws and drives one quest's row in the tasks popup, together with the step bar of a quest of
 * several tasks. A row is given its quest through Init, sets its default look in OnStart, and from
 * then on Fill picks the current task, its price and the areas to show from the task's type and
 * state. A press goes either to CompleteTask or, for a timed task not yet paid, to StartTimedTask.
 * Both lock the popup and let PlaySpendAnimation fly the stars, and the stars are taken only in
 * the callback at its end. While a timed task counts down, OnUpdate writes the clock and, at zero,
 * closes the popup or fills the row again.
 */
#include "story/tasks/TaskItem.h"

#include "backend/sdk/Timestamp.h"
#include "story/tasks/AfterCutsceneRewardGiver.h"

#include "app/failures/NoConnectionPopup.h"
#include "app/hud/Hud.h"
#include "app/hud/HudController.h"
#include "backend/sdk/ConnectionManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/managers/IAssetLoader.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PointerArrow.h"
#include "core/utils/Requirement.h"
#include "data/logs/LogManager.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/base/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Tweens.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/NoStarPopup.h"
#include "story/tasks/TaskIconProvider.h"
#include "story/tasks/TasksPopup.h"
#include "story/tasks/TimedTaskPopup.h"

namespace quimbrell {

namespace {

constexpr int taskDoItClick = 200201;
constexpr int taskDoItClickSuccessful = 200202;
// In seconds: star i sets off at i * 0.2 and lands 0.75 later, so with a price of 3 the last star
// leaves at 0.4 and lands at 1.15.
constexpr float starGap = 0.2f;
constexpr float starFlight = 0.75f;
constexpr char starAddState[] = "Task_StarAdd";
constexpr char doItKey[] = "ui.popup.tasks.doit";

// Hours appear only when there are some: 3725 gives "1:02:05" and 65 gives "01:05". A negative
// time, as when a countdown is overdue, is raised to zero and gives "00:00".
std::string Clock(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  const auto hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
  return hours > 0 ? fmt::format("{}:{:02}:{:02}", hours, minutes, rest)
                   : fmt::format("{:02}:{:02}", minutes, rest);
}

// The first parameter with the key "Duration" decides. A task without one, or with a value that is
// not a number, counts as 0 minutes.
double DurationMinutes(const ActiveTask& task) {
  for (const TaskParameter& parameter : task.TaskInfo->TaskParameters)
    if (parameter.Key == "Duration") return engine::ParseNumber<double>(parameter.Value).value_or(0);
  return 0;
}

}  // namespace

ENGINE_COMPONENT(TaskItem);
ENGINE_COMPONENT(TaskItemSlider);

// The bar of the steps.

void TaskItemSlider::Fields(engine::Archive& a) {
  a("Slider", Slider);
  a("Fill", Fill);
  a("FillSpriteCenter", FillSpriteCenter);
  a("DividerTemplate", DividerTemplate);
  a("RatioText", RatioText);
}

// The dividers depend on the maximum alone, so they are built here, while SetValue and
// IncreaseValue leave them as they stand.
void TaskItemSlider::Init(int value, int maxValue) {
  _value = value;
  _maxValue = maxValue;
  SetDividers();
  SetVisualState();
}

void TaskItemSlider::SetValue(int value) {
  _value = value;
  SetVisualState();
}

// The count and its text change at once and the bar follows within StepSeconds. From 1 of 3 the
// text turns to "2/3" while the bar slides from where it stands to 0.667. Without a slider there
// is nothing to slide, and the final look is set directly.
void TaskItemSlider::IncreaseValue() {
  ++_value;
  if (RatioText) RatioText->SetText(fmt::format("{}/{}", _value, _maxValue));
  if (!Slider) return SetVisualState();
  const float target = _maxValue > 0 ? static_cast<float>(_value) / static_cast<float>(_maxValue) : 0.f;
  // SetVisualState at the end puts the bar on its exact share and, on the last step, swaps in the
  // sprite of a full bar, which therefore appears only once the bar has arrived.
  engine::tween::Value(this, Slider->Value(), target, StepSeconds, [this](float value) {
    Slider->SetValueSilently(value);
  }).OnComplete(this, [this] { SetVisualState(); });
}

// The bar runs from 0 to 1, so that a divider stands at each whole share of it.
void TaskItemSlider::SetDividers() {
  // The old dividers go first, so that a second Init with another maximum does not leave them
  // standing among the new ones.
  for (const auto& divider : _dividers)
    if (divider) divider->DestroyNow();
  _dividers.clear();
  if (!DividerTemplate || !DividerTemplate->Parent()) return;
  // Only the inner borders get a divider: a maximum of 4 puts them at 0.25, 0.5 and 0.75, and a
  // maximum of 1 or less gives none.
  for (int i = 1; i < _maxValue; ++i) {
    const engine::Ref<engine::Node> divider = engine::Instantiate(DividerTemplate, DividerTemplate->Parent());
    const float share = static_cast<float>(i) / static_cast<float>(_maxValue);
    const auto rect = divider->Get<engine::RectTransform>();
    // Both anchors are the same point, so the divider sits at its share of the parent's width and
    // keeps to it if that width changes.
    rect->SetAnchors({share, 0.5f}, {share, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    // The copy comes from an inactive template and must be switched on to be seen.
    divider->SetActive(true);
    _dividers.push_back(divider);
  }
}

// A demo already running is stopped first, since its loop has no end of its own and two loops
// would both step the same bar.
void TaskItemSlider::StartDemo(int value, int maxValue) {
  demo.Stop();
  Init(value, maxValue);
  demo = Run(Demo());
}

engine::Routine TaskItemSlider::Demo() {
  while (true) {
    co_await engine::Seconds(DemoStepSeconds);
    IncreaseValue();
  }
}

int TaskItemSlider::DividerCount() const {
  return static_cast<int>(std::ranges::count_if(_dividers, [](const auto& each) { return bool(each); }));
}

// The share is worked out only for a maximum above 0, which keeps the division from a zero
// divisor; otherwise the bar stands empty.
void TaskItemSlider::SetVisualState() {
  if (_value == _maxValue && Fill && FillSpriteCenter) Fill->SetSprite(FillSpriteCenter);
  if (Slider)
    Slider->SetValueSilently(_maxValue > 0 ? static_cast<float>(_value) / static_cast<float>(_maxValue)
                                           : 0.f);
  if (RatioText) RatioText->SetText(fmt::format("{}/{}", _value, _maxValue));
}

// The row.

void TaskItem::Fields(engine::Archive& a) {
  a("StarTweenUIObjectTemplate", StarTweenUIObjectTemplate);
  a("TaskButton", TaskButton);
  a("TaskImage", TaskImage);
  a("TaskDescription", TaskDescription);
  a("StarArea", StarArea);
  a("CoinArea", CoinArea);
  a("DoItArea", DoItArea);
  a("TimerArea", TimerArea);
  a("MiniStarTween", MiniStarTween);
  a("SliderArea", SliderArea);
  a("StarButtonText", StarButtonText);
  a("CoinButtonText", CoinButtonText);
  a("MiniStarTweenText", MiniStarTweenText);
  a("TimerText", TimerText);
  a("DoItText", DoItText);
  a("StarAddAnimator", StarAddAnimator);
  a("TimerAnimator", TimerAnimator);
  a("Slider", Slider);
}

// Must be called before OnStart runs, which reads the quest without a check. The popup may be
// null: the row then starts with its button disabled, and closing the popup does nothing.
void TaskItem::Init(std::shared_ptr<ActiveQuest> quest, engine::Ref<TasksPopup> popup) {
  _activeQuest = std::move(quest);
  _tasksPopup = popup;
}

void TaskItem::OnStart() {
  // The tab lets the rows take presses as its opening ends. A row that starts only after that takes them at
  // once: the rows of the tasks chosen on a popup open for a while start after an opening that waited for
  // nothing, in the frame in which it ran.
  TaskButton->SetInteractable(_tasksPopup && _tasksPopup->IsInteractable() && !_tasksPopup->IsClosing());
  TaskButton->onClick.Subscribe(this, [this] { OnTaskButtonClick(); });
  if (const struct Quest* definition = _activeQuest->questInfo()) {
    TaskDescription->SetLocalizationTextKey(definition->Name);
    const int questId = _activeQuest->Id;
    // The icon arrives through a callback. When it comes back null, the image keeps the sprite it
    // had.
    icons->GetSprite(*definition,
                     engine::Guard(this, [this, questId](std::shared_ptr<engine::Sprite> sprite) {
                       engine::Log::Info(fmt::format("Task icon of quest {}", questId));
                       if (sprite && TaskImage) TaskImage->SetSprite(std::move(sprite));
                     }));
  }
  // These are the looks of a plain task waiting for its stars. They must be set before Fill, which
  // changes only what its own case needs and relies on the rest standing as set here.
  ShowTimer(false);
  TaskButton->node->SetActive(true);
  MiniStarTween->SetActive(false);
  SliderArea->SetActive(false);
  CoinArea->SetActive(false);
  StarArea->SetActive(true);
  DoItArea->SetActive(false);
  // The signal tells of any timed task, so the id is compared and only the row showing that task
  // fills itself again.
  storyQuests->OnTimedTaskComplete.Subscribe(this, [this](int taskId) {
    if (_activeTask && _activeTask->TaskId == taskId) Fill();
  });
  Fill();
}

void TaskItem::OnDestroy() {
  // The subscription captures this row, so it has to end with it.
  if (storyQuests) storyQuests->OnTimedTaskComplete.Unsubscribe(this);
}

// The clock ticks only while it counts down.
void TaskItem::ShowTimer(bool counting) {
  // The area also shows for a timed task that is still to be paid, where the clock stands still on
  // the full duration.
  TimerArea->SetActive(counting || (_activeTask && _activeTask->State == TaskState::InProgress));
  if (TimerAnimator) TimerAnimator->SetEnabled(counting);
}

void TaskItem::PlayStarAddAnimation() {
  if (!StarAddAnimator || !StarAddAnimator->HasState(starAddState)) return;
  StarAddAnimator->Play(starAddState);
  StarAddAnimator->Update(0);
}

// Runs at the start, when the row's timed task completes and when its countdown ends with the
// popup kept open. Each run therefore reads the task, its price and its state afresh.
void TaskItem::Fill() {
  if (!_activeQuest->IsRunning()) {
    TaskButton->node->SetActive(false);
    const auto& tasks = _activeQuest->ActiveTaskList;
    // With no current task, the price shown behind the hidden button is that of the task with the
    // highest Order: of the orders 1, 2 and 3 it is the third one's. A quest without tasks shows
    // 0.
    const auto last = std::max_element(tasks.begin(), tasks.end(), [](const auto& a, const auto& b) {
      return a->TaskInfo->Order < b->TaskInfo->Order;
    });
    _startAmount = last == tasks.end() ? 0 : (*last)->TaskInfo->Price.Value;
    StarButtonText->SetText(std::to_string(_startAmount));
    return;
  }
  _activeTask = storyQuests->GetActiveTask(*_activeQuest);
  _startAmount = _activeTask->TaskInfo->Price.Value;
  StarButtonText->SetText(std::to_string(_startAmount));
  const int taskCount = static_cast<int>(_activeQuest->ActiveTaskList.size());
  // A quest of a single task gets no bar. For one of three tasks with one completed, the bar
  // starts at 1 of 3, and _stepQuest lets CompleteTask move it on.
  if (taskCount > 1) {
    _stepQuest = true;
    SliderArea->SetActive(true);
    const auto done = std::count_if(_activeQuest->ActiveTaskList.begin(), _activeQuest->ActiveTaskList.end(),
                                    [](const auto& task) { return task->State == TaskState::Completed; });
    Slider->Init(static_cast<int>(done), taskCount);
  }
  const int type = _activeTask->TaskInfo->Type;
  if (type == 1) {
    // The first tasks point the way to their button.
    const engine::Ref<Hud> hud = hudController ? hudController->GetHud() : nullptr;
    // The check of _arrow keeps a repeated Fill from putting a second arrow on the button.
    if (hud && hud->IsPointerArrowRequired() && !_arrow)
      _arrow = PointerArrow::Create(TaskButton->node->Get<engine::RectTransform>(),
                                    PointerArrow::Direction::Up, 25);
    return;
  }
  if (type != ExtendedQuestManager::PayXStarWaitYMinute) {
    engine::Log::Error(fmt::format("Unknown task type for {} {}", _activeQuest->Id, type));
    return;
  }
  _timedTask = true;
  // Brings the state up to date before the switch reads it, since time may have moved the task on
  // since the last look.
  storyQuests->RefreshTimedTaskStatus(*_activeTask);
  switch (_activeTask->State) {
    case TaskState::InProgress:
      ShowTimer(false);
      // Nothing counts yet, so the clock shows the whole duration: 1.5 minutes become 90 seconds
      // and read "01:30". The star price stays in view beside it.
      TimerText->SetText(Clock(static_cast<std::int64_t>(DurationMinutes(*_activeTask) * 60)));
      break;
    case TaskState::InCountdown:
      _countingDown = true;
      ShowTimer(true);
      // Zero lets the call of OnUpdate below pass its half-second gate, so the clock is right at
      // once instead of keeping its old text for up to half a second.
      _refreshIn = 0;
      CoinArea->SetActive(true);
      CoinButtonText->SetText(std::to_string(FinishNowPrice));
      StarArea->SetActive(false);
      DoItArea->SetActive(false);
      // Stays last in this case: if the time is already up, it closes the popup or runs Fill again
      // for the new state, and nothing after it may overwrite what that run has set.
      OnUpdate();
      break;
    case TaskState::CountdownFinish:
      _countingDown = false;
      ShowTimer(false);
      // The stars were paid when the countdown started. A price of 0 sends the next press down the
      // branch of CompleteTask that takes nothing.
      _startAmount = 0;
      CoinArea->SetActive(false);
      StarArea->SetActive(false);
      DoItArea->SetActive(true);
      if (DoItText) DoItText->SetLocalizationTextKey(doItKey);
      break;
    default:
      break;
  }
}

// Works twice a second on unscaled time, so a slowed or paused game clock does not hold the
// countdown back.
void TaskItem::OnUpdate() {
  if (!_countingDown || !_activeTask) return;
  _refreshIn -= engine::Time::UnscaledDelta();
  if (_refreshIn > 0) return;
  _refreshIn = 0.5f;
  const double left = engine::ToSeconds(storyQuests->GetCountdownFinishTimeOfTask(*_activeTask) -
                                        NimbCore::Timestamp::GetServerDateTime());
  // Rounded up, so that 0.4 seconds left still read "00:01" and "00:00" appears only when the time
  // is really up.
  TimerText->SetText(Clock(static_cast<std::int64_t>(std::ceil(left))));
  if (left > 0) return;
  // Cleared before the popup closes or the row refills, so the end is handled once. Fill sets it
  // again should the task still be counting down.
  _countingDown = false;
  // A payment under way keeps the popup: its end still needs it. The row turns to "Do!" all the same.
  if (_tasksPopup && _tasksPopup->IsInteractable() && !_tasksPopup->IsClosing()) {
    ClosePopup();
  } else {
    storyQuests->RefreshTimedTaskStatus(*_activeTask);
    Fill();
  }
}

void TaskItem::SetInteraction(bool value) { TaskButton->SetInteractable(value); }

void TaskItem::PlayEnterAnimation() {
  node->localScale = engine::Vec3(0);
  engine::tween::Scale(node, engine::Vec3(1), 0.35f).SetEase(engine::Ease::OutBack);
}

void TaskItem::PlayExitAnimation() {
  engine::tween::Scale(node, engine::Vec3(0), 0.3f).SetEase(engine::Ease::InBack);
  // The row is removed 0.5 seconds after the start, when the shrink of 0.3 seconds has ended.
  engine::tween::DelayedCall(this, 0.5f, [this] { node->Destroy(); });
}

void TaskItem::ClosePopup() {
  if (_tasksPopup && !_tasksPopup->IsClosing()) _tasksPopup->Close();
}

// Sorts the press by the task's state: a timed task not yet paid starts its countdown, one that is
// counting down opens its own popup, and a plain or finished one is completed.
void TaskItem::OnTaskButtonClick() {
  // A cutscene that opened the popup must not lose the task's own cutscenes.
  if (storyQuests->IsReady() && _tasksPopup && !_tasksPopup->IsInteractable()) return;
  if (const auto cutscenes = ExtendedQuestManager::Cutscenes();
      cutscenes && cutscenes->IsAnyCutsceneRunning())
    return;
  // Switched off before anything else happens, so that a second press during the star flight
  // cannot pay again. IsNextAreaAtHand switches it back on when the press comes to nothing.
  TaskButton->SetInteractable(false);
  if (_arrow) _arrow->node->Destroy();
  _arrow = nullptr;
  if (_timedTask && _activeTask->State == TaskState::InProgress) return StartTimedTask();
  if (_timedTask && _activeTask->State == TaskState::InCountdown) {
    // Kept in a local, so that what follows the closing of the popup does not read the row.
    const auto task = _activeTask;
    ClosePopup();
    popupManager->Show<TimedTaskPopup>()->Init(task, true);
    return;
  }
  CompleteTask();
}

// The last quest of an area opens the next one, whose content must be on the device first. What is missing
// is fetched while the player waits; the button is theirs again at once, to press once more later.
bool TaskItem::IsNextAreaAtHand() {
  // Without an asset loader, or for a quest that does not end its area, there is nothing to wait
  // for.
  if (!assetLoader || !_activeQuest || !storyQuests->IsLastAreaQuest(_activeQuest->Id)) return true;
  const Requirement next{RequirementType::Episode, 0, storyQuests->GetNextEpisodeNo(_activeQuest->Id)};
  std::vector<std::string> missing;
  if (assetLoader->IsRequiredBundlesCached(next, missing)) return true;
  TaskButton->SetInteractable(true);
  // Without a connection a fetch is pointless, so the player is told instead. Where there is no
  // connection manager to ask, the fetch is tried.
  if (connectionManager && !connectionManager->HasNetworkConnection()) {
    popupManager->Show<NoConnectionPopup>();
    return false;
  }
  // The answer is still false once the fetch has begun, and it is a later press that finds the
  // bundles cached. The callback captures nothing of the row, which may be gone by then.
  AssetLoaderExtension::PrefetchAssetBundles(
      *assetLoader, storyQuests.GetRef(), missing,
      [](const AssetLoaderExtension::BundleNames&, const AssetLoaderExtension::BundleNames& failed) {
        if (!failed.empty())
          engine::Log::Error(fmt::format("Some required bundles missing:{}", fmt::join(failed, ", ")));
      });
  return false;
}

void TaskItem::CompleteTask() {
  if (!_activeTask) return;
  // Asked before the popup is locked: a false answer ends the press here, and nothing would unlock
  // the popup again.
  if (!IsNextAreaAtHand()) return;
  if (_tasksPopup) _tasksPopup->SetInteraction(false);
  const int taskId = _activeTask->TaskId;
  LogManager::LogAction(taskDoItClick, taskId);
  if (_stepQuest) Slider->IncreaseValue();
  // A free task must not go through PlaySpendAnimation, whose callback hangs on the last star:
  // without a star it would never be called.
  if (_startAmount < 1) {
    LogManager::LogAction(taskDoItClickSuccessful, taskId);
    const auto task = _activeTask;
    ClosePopup();
    storyQuests->CompleteTask(*task);
    return;
  }
  PlaySpendAnimation([this, taskId] {
    // The task, the manager and the data are taken into locals first, so that nothing after
    // ClosePopup reads a member of the row.
    const auto task = _activeTask;
    const auto manager = storyQuests.GetRef();
    const auto data = dataManager.GetRef();
    // Both in one frame and written at once: a kill later in the task's cutscene keeps the payment, and the
    // café replays the cutscene's end at the next start.
    inventory->Process(ExchangeData::Of(ScoreType::Star, -_startAmount), taskDoItClick, taskId);
    ClosePopup();
    manager->CompleteTask(*task);
    LogManager::LogAction(taskDoItClickSuccessful, taskId);
    if (data) data->SaveNow();
  });
}

// Pays like CompleteTask, but the stars buy the start of the countdown. The task itself is
// completed by a later press, once the countdown has ended.
void TaskItem::StartTimedTask() {
  if (_tasksPopup) _tasksPopup->SetInteraction(false);
  PlaySpendAnimation([this] {
    const auto task = _activeTask;
    const auto manager = storyQuests.GetRef();
    const auto popups = popupManager.GetRef();
    const auto data = dataManager.GetRef();
    inventory->Process(ExchangeData::Of(ScoreType::Star, -_startAmount), 0, 0);
    ClosePopup();
    // Captures the task and the managers but not the row, whose popup has been told to close by
    // the time this is called.
    manager->StartQuestTimer(*task, [task, manager, popups] {
      if (!manager || !popups) return;
      // The countdown may be over before this is called. The state is read anew, and a task that
      // has finished gets a line in the log instead of the popup.
      manager->RefreshTimedTaskStatus(*task);
      if (task->State == TaskState::InCountdown) {
        popups->Show<TimedTaskPopup>()->Init(task, false);
      } else {
        engine::Log::Info(fmt::format("TimedTaskPopup didnt open for {} timer finished.", task->TaskId));
      }
    });
    // The stars, the countdown and its timer are written together.
    if (data) data->SaveNow();
  });
}

// The task's own rewards wait for the story to collect its earnings. They are committed in the frame that
// takes the stars, whose save holds both: committed as the stars set off, a game ended during their flight
// paid them at the next start with the task still unpaid, and again when it was paid.
void TaskItem::HandOverRewards() {
  if (const auto giver = AfterCutsceneRewardGiver::Instance; giver && _activeTask && _activeTask->TaskInfo)
    giver->AddRewards(_activeTask->TaskInfo->Rewards);
}

// Takes no stars itself: it checks that they can be paid, shows the flight and leaves the payment
// to the callback. When the check fails, the callback is not called and NoStarPopup replaces the
// tasks popup. With a price of 3 and a button image, the last star lands at 1.15 seconds, the
// button has faded at 2.2 and the callback comes at 2.65.
void TaskItem::PlaySpendAnimation(std::function<void()> callback) {
  const ExchangeData price = ExchangeData::Of(ScoreType::Star, -_startAmount);
  if (!exchangeManager->CheckExchangeValidity(price, taskDoItClick, _activeTask->TaskId).isValid) {
    const auto popups = popupManager.GetRef();
    ClosePopup();
    popups->Show<NoStarPopup>();
    return;
  }
  if (soundManager) soundManager->PlaySoundIfExists("3");
  // The stars set off from the HUD's counter, or from the button itself when there is no counter.
  const engine::Ref<engine::Node> from =
      hudController && hudController->StarCounter() ? hudController->StarCounter() : TaskButton->node;
  const engine::Vec3 start = from->Position();
  const engine::Vec3 target = MiniStarTween->Position();
  const int count = _startAmount;
  for (int i = 0; i < count; ++i) {
    const auto star = engine::Instantiate(StarTweenUIObjectTemplate, _tasksPopup ? _tasksPopup->node : node);
    star->SetPosition(start);
    const bool last = i == count - 1;
    auto sequence =
        engine::Sequence(this)
            .AppendInterval(i * starGap)
            .Append(engine::tween::Jump(star, target, 2, 1, starFlight).SetEase(engine::Ease::InQuad))
            .AppendCallback([this, star] {
              PlayStarAddAnimation();
              star->Destroy();
            });
    // Only the last star's sequence carries on with the fade, the "-3" that rises and the
    // callback, so these happen once however many stars fly.
    if (!last) continue;
    const engine::Ref<engine::Image> buttonImage = TaskButton->node->Get<engine::Image>();
    sequence.AppendInterval(0.85f);
    if (buttonImage) sequence.Append(engine::tween::Fade(buttonImage, 0, 0.2f));
    sequence
        .AppendCallback([this] {
          TaskButton->node->SetActive(false);
          MiniStarTween->SetActive(true);
          MiniStarTweenText->SetText("-" + std::to_string(_startAmount));
        })
        .Append(engine::tween::LocalMove(MiniStarTween, {0, 15, 0}, 0.15f).SetRelative())
        .AppendInterval(0.3f)
        .AppendCallback([this, callback] {
          if (_tasksPopup) _tasksPopup->SetInteraction(true);
          MiniStarTween->SetActive(false);
          HandOverRewards();
          callback();
        });
  }
}

}  // namespace quimbrell
