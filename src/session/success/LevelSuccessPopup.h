#pragma once

#include <optional>

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"
#include "engine/input/PointerHandlers.h"
#include "engine/signals/Promise.h"
#include "liveops/events/EventPopups.h"

namespace engine {
class Animator;
class Label;
class Template;
}  // namespace engine

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace quimbrell {

class AnimatedTextLabel;
class ExchangeManager;
class InventoryManager;
class LevelSuccessCoinAnimationComponent;
class LevelSuccessStarAnimationComponent;
class LoadingManager;
class WeeklyEventManager;
class LocalizationManager;
class MockScoreManager;
class RewardsArea;
class ScoreText;
class TipManager;

// Shows what a won level has earned, pays it out at a tap, and leaves the level. The rewards are in the
// exchange journal already. The template's clips set the pace, through the events that they raise.
class LevelSuccessPopup : public BasePopup, public engine::PressHandler {
 public:
  using Reward = std::optional<ExchangeData>;  // empty when it was not earned

  void Init(Reward star, Reward coin, Reward extraCoin, std::vector<ExchangeData> superHardLevelRewards,
            bool disableSceneChange = false);

  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void PlayShowAnimation(engine::Action<> callback) override { engine::CallOnce(callback); }
  void PlayHideAnimation(engine::Action<> callback) override { engine::CallOnce(callback); }
  void OnPointerClick(const engine::PointerEvent&) override { Tap(); }
  void OnEscapePressed() override { Tap(); }

 private:
  using Coins = std::vector<engine::Ref<LevelSuccessCoinAnimationComponent>>;

  void OnStart() override;
  void ChooseCoins(bool isHard);
  int CoinTotal() const;

  void Tap();
  void TapWhen(engine::RoutineHandle& waiting, std::function<bool()> condition);
  engine::Routine WaitAndTap(std::function<bool()> condition);
  engine::Routine TapForTheBot();  // while the whole-game bot plays levels
  void Claim();
  engine::Routine Leave();

  engine::Routine FlyCoins();
  void StartStarTween();
  void StartHardLevelGiftTween();
  void StartEventTween(WeeklyEventType type, engine::Promise& done);
  void PulseReachedTier();
  void ShowEventGain();
  // False when no tier was reached, or its pack holds nothing: then nothing waits for a tap.
  bool CreateEventRewardObj();
  void TapEventGift();

 public:
  bool HasEventGift() const { return static_cast<bool>(eventGiftObj); }

 private:
  engine::Inject<InventoryManager> inventory;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<TipManager> tipManager;
  engine::Inject<WeeklyEventManager> weeklyEvents;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<LocalizationManager> localization;

  engine::Ref<AnimatedTextLabel> GoodJobText;
  engine::Ref<engine::Label> GoldText;
  engine::Ref<ScoreText> coinText, starText;
  engine::Ref<engine::Node> StarScoreBar;
  engine::Ref<RewardsArea> superHardLevelRewardsArea;
  engine::Ref<engine::Animator> animator, coinsAnimator, randomCoinsAnimator, starAnimator,
      superHardLevelGiftAnimator;
  Coins coinAnimationComponents, randomCoinAnimationComponents, hardCoinAnimationComponents;
  engine::Ref<LevelSuccessStarAnimationComponent> starAnimationComponent;
  engine::Ref<engine::Node> starAddedSound;
  std::shared_ptr<engine::Template> superHardLevelGiftTemplate;
  float WaitAfterAnimationFinish = 0.5f;
  LevelEventAreas eventAreas;
  std::shared_ptr<engine::Template> deliveryPackageTemplate, orangeSliceTemplate;
  std::shared_ptr<engine::Template> bronzeGiftTemplate, silverGiftTemplate, goldGiftTemplate;
  engine::Ref<RewardsArea> rewardsArea;  // the tier's pack, which the level's end has granted already
  engine::Ref<engine::Node> tweenAnimationRoot;
  // What the level added to the week's bar: the event's caption and the parcels or oranges.
  engine::Ref<engine::Node> deliveryInfoArea, orangeInfoArea;
  engine::Ref<engine::Label> deliveryInfoText, orangeInfoText;

  Reward _star, _coin, _extraCoin;
  std::vector<ExchangeData> _superHardLevelRewards;
  bool staysInScene = false;

  Coins activeCoinAnimationComponents;
  engine::Ref<engine::Node> superHardLevelGiftObj;
  engine::Ref<engine::Node> eventGiftObj;
  bool eventGiftTweenFinished = false;
  bool _eventRewardsClicked = false;
  bool eventGiftOpeningFinished = false;
  bool _eventClosingClicked = false;
  engine::Promise coinPromise, starPromise, deliveryPackagePromise, orangePromise, hardLevelGiftPromise;
  engine::RoutineHandle openingWait, superHardWait;  // each holds a tap that came too early
  bool _opening = true;
  bool _started = false;
  bool allowSuperHardLevelClick = false;
  bool superHardLevelClosingClicked = false;
};

}  // namespace quimbrell
