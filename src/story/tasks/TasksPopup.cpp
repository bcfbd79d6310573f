/*
 * Runs the tasks popup, its page of story quests, the rating entry and the HUD button with its
 * alert. The popup hides the HUD and the characters under one key as it starts and brings them
 * back under the same key as it closes. In between, ShowTab switches the pages, while the tasks
 * page runs one long routine that lists quests, waits for the popup's entrance, accepts finished
 * quests, fills the episode bar and brings in new quests. That routine turns input off first and
 * on last, so a new way out of it must also turn input on again.
 */
#include "story/tasks/TasksPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharacterManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "liveops/ads/AdManager.h"
#include "liveops/news/NewspaperAtlasListener.h"
#include "liveops/rate/RateAppManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TaskItem.h"
#include "story/tasks/TaskProgressReward.h"

namespace quimbrell {

namespace {

using enum QuestStateType;

constexpr char hudKey[] = "TasksPopup";
constexpr int tasksPopupOpen = 200210;
constexpr int tasksPopupTodo = 200214;
constexpr int tasksPopupClose = 200220;

}  // namespace

ENGINE_COMPONENT(TasksPopup);
ENGINE_COMPONENT(TasksTab);
ENGINE_COMPONENT(TaskButton);
ENGINE_COMPONENT(TaskRateApp);

void TasksPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("TabButtonGroup", TabButtonGroup);
  a("Tabs", Tabs);
}

void TasksPopup::OnStart() {
  LogManager::LogAction(tasksPopupOpen);
  // The news of the areas the story has left behind show their pictures.
  if (atlasListener) atlasListener->GetPreviousAtlas(false);
  OnTap(CloseButton, &TasksPopup::Close);
  HudDisplaySignal request = HudDisplaySignal::CreateHideAll(hudKey);
  request.ShowTopLeft = true;
  request.NoInteraction = true;
  request.BringHudFront = true;
  signalBus->Fire(request);
  if (characterManager) characterManager->HideCharacters(hudKey);
  const std::string& startFrom = Request().StartFrom;
  // The first pass hides the pages and sets their toggles off silently, before the subscription,
  // so that ShowTab does not run during the setup. A toggle that is already in the group keeps its
  // place in the bar.
  for (const auto& tab : Tabs) {
    if (tab->Toggle && TabButtonGroup && tab->Toggle->Group() != TabButtonGroup) {
      tab->Toggle->node->SetParent(TabButtonGroup->node);
      tab->Toggle->node->SetAsLastSibling();
    }
    tab->node->SetActive(false);
    if (tab->Toggle) {
      tab->Toggle->SetOnSilently(false);
      tab->Toggle->onValueChanged.Subscribe(this, [this, tab](bool on) { ShowTab(tab, on); });
    }
  }
  for (const auto& tab : Tabs) {
    // The start page is found by the name of its node. If no name matches StartFrom, the pages
    // stay hidden and _currentTab stays empty until a toggle is turned on.
    if (tab->node->name != startFrom) continue;
    if (tab->Toggle)
      tab->Toggle->SetOn(true);
    else
      ShowTab(tab, true);
  }
  // Set only after the start page is shown, so that opening the popup on a page does not count as
  // a tap on its tab.
  _started = true;
}

// Runs for the page that goes as well as for the one that comes. Hiding a page leaves _currentTab
// and the title alone, so the two changes may arrive in either order.
void TasksPopup::ShowTab(engine::Ref<BaseTab> tab, bool active) {
  tab->node->SetActive(active);
  if (!active) return;
  _currentTab = tab;
  ShowTitleOf(tab);
  if (_started) tab->OnOpenedByTabClick();
}

// The ribbon names the open page, with the words of its tab.
void TasksPopup::ShowTitleOf(const engine::Ref<BaseTab>& tab) {
  // The ribbon is looked up by its node name. A missing ribbon, label or key leaves the title as
  // it was.
  const auto ribbon = node->FindDeep("Ribbon");
  const auto title = ribbon ? ribbon->GetInChildren<LocalizedLabelUI>(true) : nullptr;
  const auto words = tab->Toggle ? tab->Toggle->node->GetInChildren<LocalizedLabelUI>(true) : nullptr;
  if (title && words && !words->LocalizationKey().empty())
    title->SetLocalizationTextKey(words->LocalizationKey());
}

// Turning the close button off also stops Escape and taps outside, because both ask IsReady, which
// reads the button and not _interactable.
void TasksPopup::SetInteraction(bool value) {
  _interactable = value;
  if (CloseButton) CloseButton->SetInteractable(value);
  for (const auto& tab : Tabs) {
    if (tab->Toggle) tab->Toggle->SetInteractable(value);
    tab->SetInteraction(value);
  }
}

// Without a close button the popup is never ready, and Escape and outside taps do nothing.
bool TasksPopup::IsReady() const { return CloseButton && CloseButton->IsInteractable(); }

bool TasksPopup::DoRandomTask() {
  // The cast gives null both for another kind of page and when no page is open yet.
  if (const auto tasks = _currentTab.As<TasksTab>()) return tasks->DoRandomTask();
  engine::Log::Error("TasksTab required for DoRandomTask action");
  return false;
}

void TasksPopup::PlayShowAnimation(engine::Action<> callback) {
  BasePopup::PlayShowAnimation([this, callback = std::move(callback)] {
    // StartRoutine waits for this flag before it moves any row. It is set before the caller's
    // callback, which can therefore rely on it.
    EnterAnimationFinished = true;
    if (callback) callback();
  });
}

void TasksPopup::OnEscapePressed() {
  if (IsReady()) Close();
}

void TasksPopup::OnOutsideClick() {
  if (IsReady()) Close();
}

void TasksPopup::OnClose() {
  BasePopup::OnClose();
  LogManager::LogAction(tasksPopupClose);
  HudDisplaySignal request = HudDisplaySignal::CreateShowAll(hudKey);
  request.NoInteraction = false;
  request.BringHudFront = false;
  signalBus->Fire(request);
  if (characterManager) characterManager->ShowCharacters(hudKey);
  // The caller hears of the closing last, after the requests that bring back the HUD and the
  // characters.
  if (Request().Callback) Request().Callback();
}

// The tasks page.

void TasksTab::Fields(engine::Archive& a) {
  BaseTab::Fields(a);
  a("Popup", Popup);
  a("SliderParticles", SliderParticles);
  a("NewStoriesArea", NewStoriesArea);
  a("TaskContent", TaskContent);
  a("SliderValueText", SliderValueText);
  a("DayText", DayText);
  a("DayProgressSlider", DayProgressSlider);
  a("TaskScroller", TaskScroller);
  a("EpisodeImage", EpisodeImage);
  a("TaskItemTemplate", TaskItemTemplate);
  a("RateAppTaskTemplate", RateAppTaskTemplate);
  a("WatchAndWinTaskTemplate", WatchAndWinTaskTemplate);
  a("TaskProgressReward25", TaskProgressReward25);
  a("TaskProgressReward75", TaskProgressReward75);
}

void TasksTab::OnOpenedByTabClick() { LogManager::LogAction(tasksPopupTodo); }

// Finished rows are left out: they only wait for StartRoutine to accept them and play their exit.
void TasksTab::SetInteraction(bool isInteractable) {
  if (TaskScroller) TaskScroller->vertical = isInteractable;
  for (const auto& item : newQuestsTaskItems)
    if (item) item->SetInteraction(isInteractable);
  for (const auto& item : activeQuestsTaskItems)
    if (item) item->SetInteraction(isInteractable);
}

// Init runs while the row is still inactive, so the row has its quest and popup before it is
// activated.
engine::Ref<TaskItem> TasksTab::CreateItem(const std::shared_ptr<ActiveQuest>& quest) {
  const auto item = engine::InstantiateInactive(TaskItemTemplate, TaskContent)->Get<TaskItem>();
  item->Init(quest, Popup);
  item->node->SetActive(true);
  return item;
}

// Sets the slider silently, so its change listeners do not run. The text drops the fraction: a
// tween value of 62.8 reads "62%".
void TasksTab::SetBar(float value) {
  DayProgressSlider->SetValueSilently(value);
  SliderValueText->SetText(fmt::format("{}%", static_cast<int>(value)));
}

// Remembers the number of the episode it shows, so that StartRoutine can tell later whether an
// acceptance moved the story on. Without data for the episode the markers get empty reward lists
// and the day text keeps its words.
void TasksTab::ShowEpisode() {
  shownEpisodeNo = storyQuests->ActiveEpisodeNo;
  const EpisodeData* episode = storyQuests->GetEpisodeByNo(shownEpisodeNo);
  const int percentage = storyQuests->EpisodeCompletePercentage;
  SetBar(static_cast<float>(percentage));
  if (TaskProgressReward25)
    TaskProgressReward25->Init(percentage, episode ? episode->quarterRewards : std::vector<ExchangeData>{},
                               LogConstants::EPISODE_REWARD_25);
  if (TaskProgressReward75)
    TaskProgressReward75->Init(percentage,
                               episode ? episode->thirdQuarterRewards : std::vector<ExchangeData>{},
                               LogConstants::EPISODE_REWARD_75);
  if (episode) DayText->SetLocalizationTextKey(episode->name);
  if (storyQuests->ActiveEpisodeImage) EpisodeImage->SetSprite(storyQuests->ActiveEpisodeImage);
}

engine::Routine TasksTab::StartRoutine() {
  if (!Popup) Popup = node->GetInParent<TasksPopup>();
  Popup->SetInteraction(false);
  badgeManager->ClearBadge("taskpopup.todo");
  finishedQuestsTaskItems.clear();
  newQuestsTaskItems.clear();
  activeQuestsTaskItems.clear();
  // Everything below reads the quests, so nothing is listed before they are ready.
  co_await engine::Until([this] { return storyQuests->IsReady(); });
  if (storyQuests->ActiveEpisodeImage) EpisodeImage->SetSprite(storyQuests->ActiveEpisodeImage);
  if (storyQuests->GetActiveQuests(&ActiveQuest::IsVisible).empty()) NewStoriesArea->SetActive(true);
  activeQuests = storyQuests->GetActiveQuests(Active);
  finishedQuests = storyQuests->GetActiveQuests(Finished);
  newQuests.clear();
  // While the closing quest is active or new, no rows are made, not even for finished quests. The
  // acceptance loop below then has nothing to accept, and the closing quest itself is not moved
  // from New to Active here.
  const auto isClosing = [](const auto& quest) { return quest->Id == ClosingQuestId; };
  IsCloseTask = std::ranges::any_of(activeQuests, isClosing) ||
                std::ranges::any_of(storyQuests->GetActiveQuests(New), isClosing);
  if (IsCloseTask) NewStoriesArea->SetActive(true);
  if (!IsCloseTask) {
    for (const auto& quest : activeQuests) activeQuestsTaskItems.push_back(CreateItem(quest));
    for (const auto& quest : finishedQuests) finishedQuestsTaskItems.push_back(CreateItem(quest));
  }
  ShowEpisode();
  // The extra entries stay below every quest.
  siblingIndexOffset = 0;
  if (rateAppManager && RateAppTaskTemplate && rateAppManager->IsReady() &&
      rateAppManager->IsActiveAndEnabled() && rateAppManager->IsActivatedOnce() &&
      rateAppManager->IsTaskTriggerReady()) {
    engine::Instantiate(RateAppTaskTemplate, TaskContent);
    // Counts downwards, one for each extra entry, and is added to the row index of new quests
    // further down.
    --siblingIndexOffset;
  }
  if (adManager && WatchAndWinTaskTemplate && adManager->IsReady() &&
      adManager->IsRewardAdReadyInTaskPopup()) {
    engine::Instantiate(WatchAndWinTaskTemplate, TaskContent);
    --siblingIndexOffset;
  }

  // Holds back the exits, the sounds and the bar until the popup has finished coming in.
  co_await engine::Until([this] { return Popup->EnterAnimationFinished; });
  if (!finishedQuestsTaskItems.empty()) {
    for (const auto& item : finishedQuestsTaskItems) {
      storyQuests->AcceptQuest(*item->Quest());
      if (soundManager) soundManager->PlaySoundIfExists("5");
      item->PlayExitAnimation();
    }
    // A gift that the bar passes is the player's from the acceptance on, which the game saves now.
    if (storyQuests->ActiveEpisodeNo == shownEpisodeNo) {
      // The percentage already includes the acceptances, while the bar still stands at its old
      // value. After a change of episode it would belong to the new episode and the markers to the
      // old one, hence the check on the number.
      for (const auto& marker : {TaskProgressReward25, TaskProgressReward75}) {
        if (marker) marker->Reach(static_cast<float>(storyQuests->EpisodeCompletePercentage));
      }
    }
    // The loop above does not suspend, so the finished rows start to leave together and share this
    // one wait.
    co_await engine::Seconds(0.45f);
  }
  // Accepting an episode's last quest opens the next episode, which the page then shows from its start.
  if (storyQuests->ActiveEpisodeNo != shownEpisodeNo) ShowEpisode();
  // Read after a possible change of episode. ShowEpisode has then just set the bar to this
  // percentage, so there is normally nothing left to fill.
  const float target = static_cast<float>(storyQuests->EpisodeCompletePercentage);
  if (DayProgressSlider->Value() < target) {
    SliderParticles->SetActive(true);
    // The bar takes 0.75 seconds and the delayed call below comes 1.5 seconds after the same
    // start, so the full bar stands for another 0.75 seconds before the markers hear of it.
    engine::tween::Value(this, DayProgressSlider->Value(), target, 0.75f, [this](float value) {
      SetBar(value);
    }).SetEase(engine::Ease::OutSine);
    // Once the bar has filled, a gift that it passed opens.
    engine::tween::DelayedCall(this, 1.5f, [this, target] {
      for (const auto& marker : {TaskProgressReward25, TaskProgressReward75}) {
        if (marker) marker->ValueChanged(target);
      }
      if (SliderParticles) SliderParticles->SetActive(false);
    });
  }
  if (!IsCloseTask) {
    // Fetched only now, so that quests which became new through the acceptances are listed too.
    newQuests = storyQuests->GetActiveQuests(New);
    for (const auto& quest : newQuests) {
      const auto item = CreateItem(quest);
      // Puts the row below the other quests but above the extra entries. With three rows, two
      // extras and this new row, ChildCount is 6 and the index is 6 - 2 - 1 = 3, right after rows
      // 0 to 2.
      item->node->SetSiblingIndex(TaskContent->ChildCount() + siblingIndexOffset - 1);
      // Scale zero keeps the row out of sight until its entrance is played below.
      item->node->localScale = engine::Vec3(0);
      newQuestsTaskItems.push_back(item);
    }
  }
  engine::Log::Info(fmt::format("{}|{}|{}", activeQuests.size(), finishedQuests.size(), newQuests.size()));
  if (!newQuestsTaskItems.empty()) {
    for (const auto& item : newQuestsTaskItems) {
      if (soundManager) soundManager->PlaySoundIfExists("6");
      // The next opening finds this quest among the active ones and shows it without an entrance.
      // For this opening its row stays in newQuestsTaskItems, and activeQuests is not fetched
      // again.
      item->Quest()->ChangeState(Active);
      item->PlayEnterAnimation();
    }
    co_await engine::Seconds(0.45f);
  }
  // The check near the top saw the quests before the acceptances; this one counts what is left
  // after them.
  if (activeQuests.empty() && newQuests.empty()) NewStoriesArea->SetActive(true);
  const bool giftWaits = (TaskProgressReward25 && TaskProgressReward25->CanActivateForValue(target)) ||
                         (TaskProgressReward75 && TaskProgressReward75->CanActivateForValue(target));
  // The delayed call switches the particles off right after it has told the markers, so their node
  // serves as the sign that this is done. Input stays off until then if a gift can open.
  if (giftWaits) co_await engine::While([this] { return SliderParticles->IsActive(); });
  Popup->SetInteraction(true);
}

// Returns true once a row has been asked to complete its task, whatever comes of it.
bool TasksTab::DoRandomTask() {
  // Both choices are members of the same type, so the reference binds to the vector itself and
  // nothing is copied. New rows are used only when there are no active ones.
  const auto& items = !activeQuestsTaskItems.empty() ? activeQuestsTaskItems : newQuestsTaskItems;
  if (items.empty()) {
    engine::Log::Error("No task for random task do.");
    return false;
  }
  // Relies on Range leaving out its upper bound: three rows must give 0, 1 or 2.
  items[engine::Random::Range(0, static_cast<int>(items.size()))]->CompleteTask();
  return true;
}

// The entry that asks for a rating.

void TaskRateApp::Fields(engine::Archive& a) { a("Button", Button); }

void TaskRateApp::OnStart() {
  Button->onClick.Subscribe(this, [this] { OnRateClicked(); });
}

void TaskRateApp::OnRateClicked() {
  popupManager->Hide<TasksPopup>();
  rateAppManager->RequestTrigger(true);
}

// The HUD's button.

void TaskButton::Fields(engine::Archive& a) { a("AlertIcon", AlertIcon); }

// The alert depends on lives, stars and quests, so a change in any of these sources works it out
// anew.
void TaskButton::OnStart() {
  lives->OnLifeUpdate.Subscribe(this, [this] { Refresh(); });
  inventory->OnInventoryProcess.Subscribe(this, [this] { Refresh(); });
  if (questManager) questManager->QuestRefreshed.Subscribe(this, [this] { Refresh(); });
  Refresh();
  // The check for null comes first, so the routine runs only with a quest manager to wait for.
  if (storyQuests && !storyQuests->IsReady()) Run(RefreshOnceQuestsReady());
}

// The HUD can start before the story's quests are read: the alert is told again once they are.
engine::Routine TaskButton::RefreshOnceQuestsReady() {
  co_await engine::Until([this] { return storyQuests->IsReady(); });
  Refresh();
}

// The subscribed callbacks hold this button's address, so they have to go before the button does.
void TaskButton::OnDestroy() {
  if (lives) lives->OnLifeUpdate.Unsubscribe(this);
  if (inventory) inventory->OnInventoryProcess.Unsubscribe(this);
  if (questManager) questManager->QuestRefreshed.Unsubscribe(this);
}

bool TaskButton::IsAlertShown() const {
  if (!storyQuests || !storyQuests->IsReady()) return false;
  if (storyQuests->GetActiveQuests(std::vector{Active, New}).empty()) return false;
  const int stars = inventory->GetValue(ScoreType::Star);
  // Six stars are enough by themselves, and three are enough once no life is left. With 5 stars
  // the alert is off while the player has a life and on when there is none.
  return stars >= 6 || (stars >= 3 && !lives->HasLife());
}

void TaskButton::Refresh() {
  if (AlertIcon) AlertIcon->SetActive(IsAlertShown());
}

}  // namespace quimbrell
