#pragma once

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"
#include "liveops/events/EventPopups.h"

namespace engine {
class Image;
class Label;
class RectTransform;
class SignalBus;
class Template;
}  // namespace engine

namespace Match3 {
class LevelManager;
class TutorialBubbleController;
}  // namespace Match3

namespace quimbrell {

class GameConfigurationManager;
class LevelEnterBoosterItem;
class LoadingManager;
class LocalizationManager;
class MockScoreManager;
class TipManager;
class TutorialManager;
class WeeklyEventManager;
struct UnlimitedTypeFinishedSignal;
struct WeeklyEventEndedSignal;

// Names the next level and its goals, lets the player choose boosters, and starts it. Whoever opens it has
// checked that there is a level and a life.
class LevelEnterPopup : public BasePopup {
 public:
  // In match-3 mode it offers a retry inside the level's scene, and closing it leaves that scene.
  void Init(bool isMatch3Mode) { match3Mode = isMatch3Mode; }
  void PreSelectBoosters(std::vector<BoosterType> types) { _preSelectedboosterTypes = std::move(types); }
  void RefreshViewsAfterBuy();

  void Fields(engine::Archive& a) override;
  void PlayShowAnimation(engine::Action<> callback) override;
  void OnClose() override;

 private:
  using Item = engine::Ref<LevelEnterBoosterItem>;

  void OnStart() override;
  void ShowLevel();
  void FitScreen();
  void Play();
  void OnUnlimitedTypeFinished(const UnlimitedTypeFinishedSignal& signal);
  void OnEventEnded(const WeeklyEventEndedSignal& signal);
  void PlayStreakExit();
  void CheckTutorial();
  void StartTutorial(Item item, const std::string& textKey, engine::Action<> onDone);
  Item ItemOf(BoosterType type) const;

  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<TipManager> tipManager;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<TutorialManager> tutorials;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<LocalizationManager> localization;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<WeeklyEventManager> weeklyEvents;

  engine::Ref<engine::Button> CloseButton, PlayButton, RetryButton;
  engine::Ref<engine::Label> LevelText, LevelTextHard, LevelTextSuperHard;
  engine::Ref<engine::Node> TargetPanel;
  engine::Ref<engine::RectTransform> Panel, Title;  // the title stands out above the panel
  engine::Ref<engine::Node> Overlay;
  std::shared_ptr<engine::Template> targetItemTemplate;
  Item bombFireworkBoosterItem, doublePlaneBoosterItem, rainbowBoosterItem;
  engine::Ref<engine::Node> retrySound;
  engine::Ref<engine::Image> tutorialFade;
  engine::Ref<Match3::TutorialBubbleController> tutorialBubble;

  LevelEventAreas eventAreas;
  std::vector<BoosterType> _preSelectedboosterTypes;
  bool match3Mode = false;
  bool playButtonClicked = false;
};

}  // namespace quimbrell
