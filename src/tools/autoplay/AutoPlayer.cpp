#include "tools/autoplay/AutoPlayer.h"

#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "session/tips/TipManager.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/dialogs/DialogArea.h"
#include "story/dialogs/DialogElements.h"
#include "story/dialogs/DialogManager.h"
#include "story/dialogs/DialogWindow.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TaskItem.h"
#include "story/tasks/TasksPopup.h"
#include "tools/CheatManager.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionSkinItemUIController.h"
#include "world/skins/SkinSelectionUIController.h"
#include "world/skins/SkinSelectionUIHelper.h"

namespace quimbrell {
namespace {

constexpr float popupPause = 0.75f;

void Say(const std::string& message) {
  LogManager::LogDev(DevLogLevel::INFO, message, LogPriority::NORMAL, "AutoPlayer");
}

bool IsTyping() {
  const auto window = DialogWindow::Instance;
  return window && window->IsLoading();
}

// A line may have been typed out while a popup of the cutscene was on top.
bool IsLineShown() {
  const auto window = DialogWindow::Instance;
  return window && window->IsShown() && !window->IsLoading();
}

}  // namespace

ENGINE_COMPONENT(AutoPlayer);

int AutoPlayer::GetItemIndex() { return ItemIndex != 0 ? ItemIndex - 1 : engine::Random::Range(0, 2); }

void AutoPlayer::Fields(engine::Archive& a) {
  a("TaskButton", TaskButton);
  a("StopButton", StopButton);
}

void AutoPlayer::OnStart() {
  StopButton->onClick.Subscribe(this, &AutoPlayer::Stop);
  StopButton->node->SetActive(false);
  signalBus->Subscribe<MainSceneLoaderCompleteSignal>(this, &AutoPlayer::OnSceneLoaded);
  signalBus->Subscribe<SkinSelectionSignal>(this, &AutoPlayer::OnSkinSelection);
  signalBus->Subscribe<DialogSignal>(this, &AutoPlayer::OnDialog);
  signalBus->Subscribe<CutsceneSignal>(
      this, [this](const CutsceneSignal& signal) { cutscenesStarted += signal.IsStarted; });
}

void AutoPlayer::OnDestroy() {
  signalBus->Unsubscribe<MainSceneLoaderCompleteSignal>(this);
  signalBus->Unsubscribe<SkinSelectionSignal>(this);
  signalBus->Unsubscribe<DialogSignal>(this);
  signalBus->Unsubscribe<CutsceneSignal>(this);
}

void AutoPlayer::OnSceneLoaded(const MainSceneLoaderCompleteSignal&) {
  if (cheatManager->CanCheat() && RunAfterSceneLoad) Run();
}

void AutoPlayer::OnSkinSelection(const SkinSelectionSignal& signal) {
  _skinSelection = signal.IsInSelectionMode;
}

void AutoPlayer::OnDialog(const DialogSignal& signal) { _dialog = signal.IsStarted; }

void AutoPlayer::Run() {
  work.Stop();
  work = engine::Component::Run(Work());
}

void AutoPlayer::Stop() {
  work.Stop();
  StopButton->node->SetActive(false);
  RunAfterSceneLoad = RunWithMatch3 = false;
  engine::Time::SetScale(1);
  Say("AutoPlayer durduruldu.");
}

bool AutoPlayer::IsTopPopup(std::string_view name) const {
  const engine::Ref<BasePopup> popup = popupManager->CurrentPopup();
  return popup && popup->node->name == name;
}

bool AutoPlayer::HasOpenTask() const {
  if (!storyQuests) return false;
  for (const auto& quest :
       storyQuests->GetActiveQuests(std::vector{QuestStateType::Active, QuestStateType::New}))
    if (storyQuests->GetStoryQuest(quest->Id) && quest->Id != TasksTab::ClosingQuestId) return true;
  return false;
}

// A task that counts down is paid already, and is done for nothing once its time is up.
bool AutoPlayer::CanPayATask() const {
  if (!storyQuests) return false;
  const int stars = inventoryManager->GetValue(ScoreType::Star);
  for (const auto& quest :
       storyQuests->GetActiveQuests(std::vector{QuestStateType::Active, QuestStateType::New})) {
    if (!storyQuests->GetStoryQuest(quest->Id) || quest->Id == TasksTab::ClosingQuestId) continue;
    // A new quest starts with the tasks popup, at its first task.
    const auto task = quest->IsRunning() ? storyQuests->GetActiveTask(*quest)
                      : quest->ActiveTaskList.empty()
                          ? nullptr
                          : *std::ranges::min_element(quest->ActiveTaskList, {},
                                                      [](const auto& each) { return each->TaskInfo->Order; });
    if (!task) continue;
    if (quest->IsRunning()) storyQuests->RefreshTimedTaskStatus(*task);
    if (task->State == TaskState::CountdownFinish) return true;
    if (task->State != TaskState::InCountdown && task->TaskInfo->Price.Value <= stars) return true;
  }
  return false;
}

// Of the tasks listed, one that the stars held pay for; the popup's own pick when there is none.
bool AutoPlayer::DoRandomTask() {
  std::vector<engine::Ref<TaskItem>> payable;
  if (const auto tab = tasksPopup->CurrentTab().As<TasksTab>()) {
    const int stars = inventoryManager->GetValue(ScoreType::Star);
    for (const auto& item : tab->activeQuestsTaskItems) {
      const auto task = item->Task();
      if (task && task->State != TaskState::InCountdown && item->StartAmount() <= stars)
        payable.push_back(item);
    }
  }
  if (payable.empty()) return tasksPopup->DoRandomTask();
  payable[engine::Random::Range(0, static_cast<int>(payable.size()))]->CompleteTask();
  return true;
}

int AutoPlayer::CountdownCount() const {
  int count = 0;
  if (!storyQuests) return count;
  for (const auto& quest : storyQuests->GetActiveQuests(QuestStateType::Active))
    for (const auto& task : quest->ActiveTaskList) count += task->State == TaskState::InCountdown;
  return count;
}

void AutoPlayer::AnswerNamePopup() {
  const engine::Ref<BasePopup> popup = popupManager->CurrentPopup();
  if (const auto field = popup->node->GetInChildren<engine::InputField>()) field->SetText("Robo");
  if (const auto ok = popup->node->FindDeep("OKButton")) ok->Get<engine::Button>()->onClick.Fire();
}

// A popup on top that no branch of the cutscene walk answers, while neither a dialog nor a skin choice runs.
bool AutoPlayer::IsAnswerAwaited() const {
  const engine::Ref<BasePopup> popup = popupManager->CurrentPopup();
  return popup && !popup->IsClosing() && !_dialog && !_skinSelection &&
         !IsTopPopup(TasksPopupData::PopupName);
}

void AutoPlayer::BackOnTopPopup() {
  const engine::Ref<BasePopup> popup = popupManager->CurrentPopup();
  if (!popup) return;
  // The questions whether the player likes the game and will rate it take an answer: the bot says yes to
  // both, as a pleased player would, and is not asked again.
  if (popup->node->name == "RateAppPopup") {
    if (const auto yes = popup->node->FindDeep("YesButton")) yes->Get<engine::Button>()->onClick.Fire();
    return;
  }
  // One that the back key left open is touched, as a player taps a popup that says "tap to go on", or closed
  // by its own button.
  if (popup == backedPopup) {
    if (auto* handler = dynamic_cast<engine::PressHandler*>(popup.Get())) {
      handler->OnPointerClick({});
      return;
    }
    // Its own way out, else the answer that asks for nothing more, as "not now" to a photo of the café.
    for (const char* name : {"CloseButton", "closeButton", "NoButton", "TwoButtonModeDecline", "CancelButton",
                             "OneButtonModeAccept", "OKButton", "YesButton"}) {
      const auto button = popup->node->FindDeep(name);
      if (button && button->IsActive() && button->Get<engine::Button>())
        return button->Get<engine::Button>()->onClick.Fire();
    }
  }
  backedPopup = popup;
  popup->OnEscapePressed();
}

engine::Routine AutoPlayer::Work() {
  StopButton->node->SetActive(true);
  Say("AutoPlayer 2 saniye sonra başlayacak.");
  co_await engine::Seconds(2);

  while (true) {
    tasksPopup = nullptr;
    co_await CutsceneCheck("Pre");
    co_await PopupCheck();
    // Also when the stars held pay for no open task: each level gives one, and a task may ask for more.
    const bool isShort =
        inventoryManager->GetValue(ScoreType::Star) == 0 || (HasOpenTask() && !CanPayATask());
    if (RunWithMatch3 && isShort) {
      PlayLevel();
      co_return;
    }

    Say("AutoPlayer Task popup açılıyor.");
    TaskButton->onClick.Fire();
    co_await engine::Until([this] { return IsTopPopup(TasksPopupData::PopupName); });
    Say("AutoPlayer Task popup açıldı.");
    tasksPopup = popupManager->CurrentPopup().As<TasksPopup>();
    Say("AutoPlayer Task popup animasyonları bekleniyor.");
    // Ready once it has chosen its tab and its opening has let go of the input.
    co_await engine::Frames(1);
    co_await engine::Until([this] {
      return !tasksPopup ||
             (tasksPopup->CurrentTab() && tasksPopup->IsReady() && tasksPopup->IsInteractable());
    });

    Say("AutoPlayer TaskProgressReward var mı diye bakılıyor.");
    bool hadReward = false;
    while (IsTopPopup("TaskProgressRewardPopup")) {
      hadReward = true;
      Say("AutoPlayer TaskProgressReward kapanmasini bekliyor.");
      BackOnTopPopup();
      co_await engine::Seconds(popupPause);
    }
    if (hadReward) continue;

    Say("AutoPlayer Rastgele bir task oynatılacak.");
    const int countdowns = CountdownCount();
    const int cutscenes = cutscenesStarted;
    if (!tasksPopup || !DoRandomTask()) {
      Say("AutoPlayer Task bulunamadi.");
      Stop();
      co_return;
    }
    Say("AutoPlayer Task başlatıldı.");
    Say("AutoPlayer TaskPopupin kapanması bekleniyor.");
    co_await engine::While([this] { return popupManager->IsOpen<TasksPopup>(); });
    co_await PopupCheck();

    Say("AutoPlayer Cutscene başlaması bekleniyor.");
    // The cutscene may have come and gone during the sweep, and a task that only starts its countdown may
    // bring none.
    co_await engine::Until([this, countdowns, cutscenes] {
      return (cutsceneManager && cutsceneManager->IsAnyCutsceneRunning()) || cutscenesStarted > cutscenes ||
             CountdownCount() > countdowns;
    });
    co_await CutsceneCheck("Post");
    co_await PopupCheck();
    Say("AutoPlayer Cutscene bitti.");
    if (RunWithMatch3) {
      PlayLevel();
      co_return;
    }
  }
}

void AutoPlayer::PlayLevel() {
  tipManager->IsCurrentLevelTip = false;
  loadingManager->LoadMatch3Scene();
}

engine::Routine AutoPlayer::CutsceneCheck(std::string prefix) {
  Say(fmt::format("AutoPlayer {0}Cutscene başladı.", prefix));
  while (cutsceneManager && cutsceneManager->IsAnyCutsceneRunning()) {
    if (_skinSelection) {
      Say("AutoPlayer Skin selection tarafından durduruldu.");
      co_await engine::Seconds(0.2);
      const engine::Inject<SkinSelectionUIHelper> helper;
      if (const auto screen = helper->OpenScreen()) {
        const int index = std::min<int>(GetItemIndex(), std::ssize(screen->SkinButtons) - 1);
        if (index >= 0) screen->SkinButtons[index]->baseButton->onClick.Fire();
        co_await engine::Frames(1);
        if (const auto open = helper->OpenScreen()) open->confirmButton->onClick.Fire();
      }
      co_await engine::While([this] { return _skinSelection; });
      Say("AutoPlayer Skin selection tamamlandı.");
    }
    if (_dialog) {
      Say("AutoPlayer Dialog tarafından durduruldu.");
      while (_dialog) {
        Say("AutoPlayer Dialog text'in başlaması bekleniyor.");
        co_await engine::Until([this] { return IsTyping() || IsLineShown() || !_dialog; });
        if (!_dialog) break;
        Say("AutoPlayer Dialog text'in bitmesi bekleniyor.");
        co_await engine::While(IsTyping);
        Say("AutoPlayer Dialog ek süre bekleniyor.");
        co_await engine::Seconds(DialogTextWait);
        Say("AutoPlayer Dialog geçildi.");
        if (const auto window = DialogWindow::Instance) window->GetNextButton()->OnPointerDown({});
      }
      Say("AutoPlayer Dialog tamamlandı.");
    }
    // A cutscene may open the tasks popup, on its cookbook, and wait until it is closed; a new dish is
    // revealed first, and the popup closes by itself after it.
    if (IsTopPopup(TasksPopupData::PopupName) && !engine::Scenes::FindNode("FoodUnlockAnimation")) {
      Say("AutoPlayer TaskPopup kapanmasini bekliyor.");
      BackOnTopPopup();
      co_await engine::Seconds(popupPause);
    }
    // The story asks for names as it goes.
    if (IsTopPopup("NameEnterPopup") || IsTopPopup("PetNameEnterPopup")) {
      Say("AutoPlayer isim bekleniyor.");
      AnswerNamePopup();
      co_await engine::Seconds(popupPause);
    }
    if (IsTopPopup("NewspaperPopup") || IsTopPopup("LetterPopup")) {
      Say("AutoPlayer NewspaperPopup kapanmasini bekliyor.");
      co_await engine::Seconds(3);
      BackOnTopPopup();
      co_await engine::Seconds(popupPause);
    } else if (IsAnswerAwaited()) {
      // Whatever else the cutscene opened waits for the player, as a letter with its gift does: once it has
      // stood a moment, it gets the back key, or a tap.
      const engine::Ref<BasePopup> popup = popupManager->CurrentPopup();
      co_await engine::Seconds(popupPause);
      if (popupManager->CurrentPopup() == popup && IsAnswerAwaited()) {
        Say("AutoPlayer popupin kapanmasini bekliyor.");
        BackOnTopPopup();
        co_await engine::Seconds(popupPause);
      }
    }
    co_await engine::Frames(1);
  }
}

engine::Routine AutoPlayer::PopupCheck() {
  Say("AutoPlayer Cutscene Öncesi popup cikacak mi bekliyor.");
  co_await engine::Seconds(2);
  while (popupManager->IsAnyPopupOpen()) {
    Say("AutoPlayer popupin kapanmasini bekliyor.");
    BackOnTopPopup();
    co_await engine::Seconds(popupPause);
  }
}

}  // namespace quimbrell
