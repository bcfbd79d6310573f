#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/Event.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Label;
}  // namespace engine

namespace Match3 {
class LevelManager;
}

namespace quimbrell {

class AdsManager;
class BadgeManager;
class InboxLifeManager;
class SocialInteractionManager;
struct ExchangeData;
class InventoryManager;
class LifeManager;
class LoadingManager;
class LocalizedLabelUI;
class MockScoreManager;
class PlayButtonUnlimitedBoosterOverlay;
class PopupManager;
class ScoreText;
class SimpleTimeUI;
class TimeDifferenceUI;
class TipManager;
class PointerArrow;
class UnlimitedTypeManager;

// The main scene's counters and buttons. To hide parts of it, fire a HudDisplaySignal.
class Hud : public engine::Component {
 public:
  // Opens the level's entry popup, or the lives popup for a player who has none.
  static void OfferLevel(PopupManager& popups, const LifeManager& lives);

  void Fields(engine::Archive& a) override;

  void Show();  // it is unseen until the scene has started
  void RefreshLevel();
  void PlayCoinAnimation();
  void SetSettingsButtonActive(bool active);
  // The arrow over the tasks button that leads a player to the first tasks.
  bool IsPointerArrowRequired() const;
  engine::Ref<PointerArrow> GetPointerArrowOfTaskButton() const { return _arrow; }

  // For HudController.
  void SetActiveTopLeftArea(bool active);
  void SetActiveTopRightArea(bool active);
  void SetActiveBottomArea(bool active);
  void SetActiveLeftArea(bool active);
  void SetActiveRightArea(bool active);
  void SetInteractions(bool interactable);

 private:
  void OnStart() override;
  void OnUpdate() override;

  // Shows the lives popup once what it is built from has been read ahead.
  engine::Routine OfferLives();
  // Keeps the tasks popup built ahead, asleep, for the tap that opens it.
  engine::Routine BuildTasksPopupAhead();
  void BindButtons();
  void RefreshGiftNotification();
  // Ignored while a popup is open.
  void OnGuardedTap(engine::Ref<engine::Button> button, engine::Action<> handler);
  void PlayButtonClick();

  void Subscribe();
  void UpdateInventoryProcess(const ExchangeData& exchange);
  void UpdateLifeView();
  void RefreshStars();
  void RefreshTipLevelButton();
  void RefreshUnlimitedBoosters();
  void RefreshStreakPlayButton();
  bool IsStreakEventActive() const;
  void CheckPointerArrow();

  engine::Inject<PopupManager> popupManager;
  engine::Inject<InventoryManager> inventoryManager;
  engine::Inject<LifeManager> lifeManager;
  engine::Inject<UnlimitedTypeManager> unlimitedTypeManager;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<TipManager> tipManager;
  engine::Inject<AdsManager> adsManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<SocialInteractionManager> socialInteractionManager;
  engine::Inject<InboxLifeManager> inboxLifeManager;
  engine::Inject<BadgeManager> badgeManager;
  engine::InjectOptional<class WeeklyEventManager> weeklyEventManager;

  engine::Ref<engine::Button> LifeButton;
  engine::Ref<engine::Button> CoinButton;
  engine::Ref<engine::Button> StarButton;
  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::Button> SettingsButton;
  engine::Ref<engine::Button> TasksButton;
  engine::InjectOptional<class CutsceneManager> cutsceneManager;
  engine::InjectOptional<class QuestManager> questManager;
  engine::Ref<PointerArrow> _arrow;
  engine::Ref<class PlayButtonStreakOverlay> _playButtonStreakOverlay;
  engine::InjectOptional<class SkinSelectionHelper> skinSelection;
  engine::Ref<engine::Button> TipLevelButton;
  engine::Ref<engine::Button> More;
  engine::Ref<engine::Button> GiftNotificationButton;

  engine::Ref<engine::Label> Life;
  engine::Ref<engine::Label> Star;
  engine::Ref<engine::Label> Level;
  engine::Ref<ScoreText> Coin;
  engine::Ref<engine::Node> InfiniteImage;
  engine::Ref<TimeDifferenceUI> Time;
  engine::Ref<LocalizedLabelUI> _timeLabel;
  engine::Ref<SimpleTimeUI> TipLevelCountdownUI;
  engine::Ref<PlayButtonUnlimitedBoosterOverlay> playButtonUnlimitedBoosterOverlay;
  engine::Ref<engine::Node> randomLevelBadge;

  engine::Ref<engine::Animator> TopLeftAreaAnimator;
  engine::Ref<engine::Animator> TopRightAreaAnimator;
  engine::Ref<engine::Animator> BottomAreaAnimator;
  engine::Ref<engine::Animator> LeftAreaAnimator;
  engine::Ref<engine::Animator> RightAreaAnimator;
  engine::Ref<engine::Animator> CoinAnimator;
  engine::Ref<engine::Animator> LifeAddAnimator;
  engine::Ref<engine::Animator> CoinPlusButtonAnimator;
  engine::Ref<engine::Animator> LifePlusButtonAnimator;

  // Two groups, so that showing the HUD does not undo a popup's hold on its input.
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  engine::Ref<engine::CanvasGroup> InputGroup;
};

}  // namespace quimbrell
