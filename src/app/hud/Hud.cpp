#include "app/hud/Hud.h"

#include <chrono>

#include "core/ui/PointerArrow.h"
#include "economy/quests/QuestManager.h"

#include "story/cutscenes/CutsceneManager.h"
#include "story/tasks/TasksPopup.h"
#include "world/skins/SkinSelectionHelper.h"

#include "app/hud/NoLevelPopup.h"
#include "app/hud/PlayButtonStreakOverlay.h"
#include "app/hud/PlayButtonUnlimitedBoosterOverlay.h"
#include "app/hud/ScoreText.h"
#include "app/loading/LoadingManager.h"
#include "app/settings/SettingsPopup.h"
#include "backend/sdk/payment/AdsManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/SimpleTimeUI.h"
#include "core/localization/time/TimeDifferenceUI.h"
#include "core/popups/PopupManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/routines/FrameSlice.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPopup.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/streak/StreakEventArea.h"
#include "match3/model/level/LevelManager.h"
#include "session/MockScoreManager.h"
#include "session/entry/LevelEnterPopup.h"
#include "session/entry/StarInfoPopup.h"
#include "session/tips/TipLevelPopup.h"
#include "session/tips/TipManager.h"
#include "social/gifts/SocialInteractionManager.h"
#include "social/inbox/InboxLifeManager.h"
#include "social/lives/LivesPopup.h"
#include "social/share/SharePhoto.h"

namespace quimbrell {

namespace {

constexpr float countdownPeriod = 0.5f;
constexpr float appearSeconds = 0.25f;
// How long on the wall clock the lives popup offered at a return waits for its reads at most, as the
// curtain's read ahead does; then it is built, reading what is left itself. Counted in frames, the wait ran
// out in the quick frames of a test before the reader of a loaded machine came to it.
constexpr auto readsAwaited = std::chrono::seconds(5);

}  // namespace

ENGINE_COMPONENT(Hud);

void Hud::Fields(engine::Archive& a) {
  a("LifeButton", LifeButton);
  a("CoinButton", CoinButton);
  a("StarButton", StarButton);
  a("PlayButton", PlayButton);
  a("SettingsButton", SettingsButton);
  a("TasksButton", TasksButton);
  a("TipLevelButton", TipLevelButton);
  a("More", More);
  a("GiftNotificationButton", GiftNotificationButton);
  a("Life", Life);
  a("Star", Star);
  a("Level", Level);
  a("Coin", Coin);
  a("InfiniteImage", InfiniteImage);
  a("Time", Time);
  a("TipLevelCountdownUI", TipLevelCountdownUI);
  a("playButtonUnlimitedBoosterOverlay", playButtonUnlimitedBoosterOverlay);
  a("randomLevelBadge", randomLevelBadge);
  a("TopLeftAreaAnimator", TopLeftAreaAnimator);
  a("TopRightAreaAnimator", TopRightAreaAnimator);
  a("BottomAreaAnimator", BottomAreaAnimator);
  a("LeftAreaAnimator", LeftAreaAnimator);
  a("RightAreaAnimator", RightAreaAnimator);
  a("CoinAnimator", CoinAnimator);
  a("LifeAddAnimator", LifeAddAnimator);
  a("CoinPlusButtonAnimator", CoinPlusButtonAnimator);
  a("LifePlusButtonAnimator", LifePlusButtonAnimator);
  a("CanvasGroup", CanvasGroup);
  a("InputGroup", InputGroup);
}

void Hud::OnStart() {
  _timeLabel = Time->node->Get<LocalizedLabelUI>();
  BindButtons();

  CheckPointerArrow();
  RefreshGiftNotification();
  randomLevelBadge->SetActive(levelManager->IsRandomMode());
  RefreshTipLevelButton();
  RefreshStreakPlayButton();
  RefreshLevel();
  RefreshStars();
  Coin->SetValue(inventoryManager->GetValue(ScoreType::Coin));
  UpdateLifeView();

  if (!lifeManager->HasLife() && loadingManager->PreviousScene == SceneNames::Match3) Run(OfferLives());
  Run(BuildTasksPopupAhead());
  Subscribe();
}

// The tasks popup is the one that the café opens most, and its build took 1.5 to 3 ms of the frame of the tap
// that opened it. It is built ahead, asleep, in a frame that no other work that can wait has taken and that
// has room for it, once what it is built from has been read, and again after each one shown has gone: the
// tap then only wakes it.
engine::Routine Hud::BuildTasksPopupAhead() {
  constexpr double buildReach = 0.006;  // of the frame, from its start
  constexpr double buildGuess = 0.003;
  const std::string name(engine::TypeName<TasksPopup>());
  while (true) {
    co_await engine::NextFrame();
    if (popupManager->IsBuiltAhead(name) || popupManager->IsAnyPopupOpen() ||
        !PopupManager::IsReadAhead(name))
      continue;
    if (engine::FrameSlice::IsFrameTaken() ||
        engine::FrameSlice::SecondsOfFrame() + buildGuess > engine::FrameSlice::AtPriority(buildReach))
      continue;
    engine::FrameSlice::Take(buildReach);
    const engine::FrameRecorder::Scope scope("tasks popup built ahead");
    popupManager->BuildAhead(name);
  }
}

// Built in the frame of the HUD's start, the popup read its pictures from the packed file there, which at a
// return whose file the system no longer held took 37.6 ms. It opens once the loading threads have read what
// it is built from, a frame or a few later; at once where frames are not timed.
engine::Routine Hud::OfferLives() {
  const std::string name(engine::TypeName<LivesPopup>());
  const auto since = std::chrono::steady_clock::now();
  co_await engine::Until([&] {
    if (PopupManager::IsReadAhead(name) || std::chrono::steady_clock::now() - since >= readsAwaited)
      return true;
    engine::FrameRecorder::Note("lives popup waiting for its reads");
    return false;
  });
  if (popupManager->IsOpen<LivesPopup>()) co_return;  // the player opened it meanwhile
  const engine::FrameRecorder::Scope scope("lives popup show");
  popupManager->Show<LivesPopup>();
}

void Hud::OnUpdate() {
  if (cutsceneManager && cutsceneManager->IsAnyCutsceneRunning()) return;
  if (skinSelection && skinSelection->IsInSelection()) return;
  if (SharePhoto::IsOpen) return;  // the share panel takes the back key
  if (engine::Input::WasPressed(engine::Key::Escape) && popupManager->IsAnyPopupOpen())
    popupManager->CurrentPopup()->OnEscapePressed();
}

void Hud::BindButtons() {
  OnGuardedTap(PlayButton, [this] { PlayButtonClick(); });
  OnGuardedTap(LifeButton, [this] { popupManager->Show<LivesPopup>(); });
  OnGuardedTap(CoinButton, [this] { popupManager->Show<BankPopup>(); });
  OnGuardedTap(StarButton, [this] { popupManager->Show<StarInfoPopup>(); });
  OnGuardedTap(SettingsButton, [this] { popupManager->Show<SettingsPopup>(); });
  if (TasksButton)
    OnGuardedTap(TasksButton, [this] { popupManager->Show<TasksPopup>(TasksPopupData("TasksTab")); });
  TipLevelButton->onClick.Subscribe(this, [this] { popupManager->Show<TipLevelPopup>(); });
  More->onClick.Subscribe(this, [this] { adsManager->More(); });
  OnGuardedTap(GiftNotificationButton,
               [this] { popupManager->Show<TasksPopup>(TasksPopupData("InboxTab")); });
}

void Hud::OnGuardedTap(engine::Ref<engine::Button> button, engine::Action<> handler) {
  button->onClick.Subscribe(this, [this, handler = std::move(handler)] {
    if (!popupManager->IsAnyPopupOpen()) handler();
  });
}

void Hud::PlayButtonClick() {
  if (mockScoreManager->GetLevel() <= levelManager->GetLevelCount(Match3::LevelType::Master))
    return OfferLevel(*popupManager, *lifeManager);
  popupManager->Show<NoLevelPopup>();
}

void Hud::OfferLevel(PopupManager& popups, const LifeManager& lives) {
  if (lives.HasLife()) return popups.Show<LevelEnterPopup>()->Init(false);
  popups.Show<LivesPopup>();
}

// The button shows while gifts or requests wait; the inbox's badge lights for new ones, or for the
// characters' lives.
void Hud::RefreshGiftNotification() {
  GiftNotificationButton->node->SetActive(socialInteractionManager->GetTotalGiftMessageCount() > 0);
  const auto isNew = [](const auto& message) { return message->State == NimbCore::MessageState::New; };
  const bool hasNew = std::ranges::any_of(socialInteractionManager->GetGiftMessages(), isNew) ||
                      std::ranges::any_of(socialInteractionManager->GetGiftRequestMessages(), isNew) ||
                      (inboxLifeManager->IsRewardReady() && inboxLifeManager->MessageRecieved());
  // The tasks popup holds the inbox, so its button shows this badge too.
  if (hasNew) badgeManager->AddBadge("taskpopup.inbox");
}

void Hud::Subscribe() {
  inventoryManager->OnInventoryProcess.Subscribe(this, &Hud::UpdateInventoryProcess);
  lifeManager->OnLifeUpdate.Subscribe(this, &Hud::UpdateLifeView);
  signalBus->Subscribe<TipLevelActivationSignal>(this, &Hud::RefreshTipLevelButton);
  signalBus->Subscribe<GiftReceivedSignal>(this, &Hud::RefreshGiftNotification);
  signalBus->Subscribe<GiftAcceptedSignal>(this, &Hud::RefreshGiftNotification);
  signalBus->Subscribe<GiftRequestReceivedSignal>(this, &Hud::RefreshGiftNotification);
  signalBus->Subscribe<GiftRequestAcceptedSignal>(this, &Hud::RefreshGiftNotification);
  signalBus->Subscribe<UnlimitedTypeActivatedSignal>(this, &Hud::RefreshUnlimitedBoosters);
  signalBus->Subscribe<UnlimitedTypeExtendedSignal>(this, &Hud::RefreshUnlimitedBoosters);
  signalBus->Subscribe<UnlimitedTypeFinishedSignal>(this, &Hud::RefreshUnlimitedBoosters);
  signalBus->Subscribe<StreakPlayRefreshSignal>(this, &Hud::RefreshStreakPlayButton);
  signalBus->Subscribe<WeeklyEventRefreshUISignal>(this, [this](const WeeklyEventRefreshUISignal&) {
    if (IsStreakEventActive()) RefreshStreakPlayButton();
  });
  signalBus->Subscribe<WeeklyEventEndedSignal>(this, [this](const WeeklyEventEndedSignal& ended) {
    if (ended.weeklyEventType == WeeklyEventType::StreakEvent) RefreshStreakPlayButton();
  });
  signalBus->Subscribe<CutsceneSignal>(this, [this](const CutsceneSignal&) { CheckPointerArrow(); });
}

bool Hud::IsPointerArrowRequired() const {
  if (mockScoreManager->GetLevel() <= 1 || inventoryManager->GetValue(ScoreType::Star) <= 0) return false;
  if (!questManager || !questManager->IsReady()) return false;
  int ended = 0;
  for (const auto& entry : questManager->activeQuestCollection.ActiveQuestList) {
    if (entry->IsCompleted() || entry->IsEndedCompletely()) ++ended;
  }
  return ended <= 1;
}

void Hud::CheckPointerArrow() {
  const bool required = TasksButton && IsPointerArrowRequired();
  if (required && !_arrow) {
    _arrow = PointerArrow::Create(TasksButton->node->Get<engine::RectTransform>(),
                                  PointerArrow::Direction::Down, 25);
    if (_arrow) _arrow->node->localEuler.z = -90;
  } else if (!required && _arrow) {
    _arrow->node->Destroy();
    _arrow = nullptr;
  }
}

void Hud::UpdateInventoryProcess(const ExchangeData& exchange) {
  RefreshStars();
  if (exchange.Is(ScoreType::Star)) CheckPointerArrow();
  if (exchange.Is(ScoreType::Coin)) Coin->AddValue(exchange.Value, exchange.Value > 0);
  if (exchange.Is(ScoreType::Life)) {
    LifeAddAnimator->Play("Idle");
    LifeAddAnimator->SetTrigger("Play");
  }
  UpdateLifeView();
}

void Hud::UpdateLifeView() {
  const bool isUnlimited = unlimitedTypeManager->IsActive(UnlimitedType::Life);
  Life->SetText(std::to_string(lifeManager->GetLife()));
  Life->node->SetActive(!isUnlimited);
  InfiniteImage->SetActive(isUnlimited);
  if (!isUnlimited && lifeManager->GetMaxGainAmount() <= 0) return _timeLabel->SetLocalizationTextKey("full");

  _timeLabel->SetLocalizationTextKey("cooldown");
  Time->DisplayUnit = isUnlimited ? 3 : 2;  // only an unlimited period can run to hours
  Time->SetCountdown(isUnlimited ? unlimitedTypeManager->GetRemainingTime(UnlimitedType::Life)
                                 : lifeManager->GetNextUpdateRemainingTime(),
                     countdownPeriod);
}

void Hud::RefreshStars() { Star->SetText(std::to_string(inventoryManager->GetValue(ScoreType::Star))); }

void Hud::RefreshLevel() { Level->SetText(std::to_string(mockScoreManager->GetLevel())); }

void Hud::RefreshTipLevelButton() {
  const bool isOnOffer = tipManager->GetState() == TipManager::TipState::Active;
  TipLevelButton->node->SetActive(isOnOffer);
  if (isOnOffer) TipLevelCountdownUI->Set(tipManager->GetRemainingTime());
}

bool Hud::IsStreakEventActive() const {
  return weeklyEventManager && weeklyEventManager->IsReady() &&
         weeklyEventManager->IsEventActive(WeeklyEventType::StreakEvent);
}

// During a streak event its flames take the unlimited boosters' place on the Play button.
void Hud::RefreshUnlimitedBoosters() {
  if (IsStreakEventActive()) return playButtonUnlimitedBoosterOverlay->node->SetActive(false);
  playButtonUnlimitedBoosterOverlay->Refresh(*unlimitedTypeManager);
}

void Hud::RefreshStreakPlayButton() {
  if (IsStreakEventActive()) {
    if (!_playButtonStreakOverlay) {
      _playButtonStreakOverlay =
          engine::Instantiate<PlayButtonStreakOverlay>("PlayButtonStreakOverlay", PlayButton->node);
      _playButtonStreakOverlay->node->SetAsFirstSibling();
    }
    _playButtonStreakOverlay->RefreshStreakArea();
  } else if (_playButtonStreakOverlay) {
    _playButtonStreakOverlay->node->Destroy();
    _playButtonStreakOverlay = nullptr;
  }
  RefreshUnlimitedBoosters();
}

void Hud::Show() {
  CanvasGroup->interactable = CanvasGroup->blocksTouches = true;
  engine::tween::Fade(CanvasGroup, 1, appearSeconds);
}

void Hud::PlayCoinAnimation() { CoinAnimator->SetTrigger("Play"); }

void Hud::SetSettingsButtonActive(bool active) { SettingsButton->node->SetActive(active); }

void Hud::SetActiveTopLeftArea(bool active) { TopLeftAreaAnimator->SetBool("Hidden", !active); }

void Hud::SetActiveTopRightArea(bool active) { TopRightAreaAnimator->SetBool("Hidden", !active); }

void Hud::SetActiveBottomArea(bool active) { BottomAreaAnimator->SetBool("Hidden", !active); }

void Hud::SetActiveLeftArea(bool active) { LeftAreaAnimator->SetBool("Hidden", !active); }

void Hud::SetActiveRightArea(bool active) { RightAreaAnimator->SetBool("Hidden", !active); }

void Hud::SetInteractions(bool interactable) {
  // Touches go through, so that a HUD in front of a popup does not shield it.
  InputGroup->blocksTouches = interactable;
  CoinPlusButtonAnimator->SetBool("Hidden", !interactable);
  LifePlusButtonAnimator->SetBool("Hidden", !interactable);
}

}  // namespace quimbrell
