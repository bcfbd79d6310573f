/*
 * Runs the end of a level, from the opening animation to the change of scene. Init stores the
 * rewards, OnStart dresses the popup, and from then on taps and animation events drive it in turn.
 * The first tap that counts submits the rewards and triggers the exit animations, whose events
 * send the coins, the star, the event's pieces and the gift on their way. Each of these resolves a
 * promise when it is done. Once all are resolved, the popup leaves or offers a further gift that
 * waits for taps, so a promise left open would keep it on screen.
 */
#include "session/success/LevelSuccessPopup.h"
#include "liveops/events/WeeklyEventManager.h"

#include "app/hud/ScoreText.h"
#include "app/loading/LoadingManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "core/ui/AnimatedTextLabel.h"
#include "data/logs/LogConstants.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/rewards/RewardsArea.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"
#include "liveops/events/OrangeEvent.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "session/LevelScene.h"
#include "session/MockScoreManager.h"
#include "session/difficulty/LevelDifficultyUtils.h"
#include "session/success/LevelSuccessFlight.h"
#include "session/tips/TipManager.h"
#include "tools/autoplay/AutoPlayer.h"

namespace quimbrell {

namespace {

using Match3::LevelDifficultyType;

constexpr float coinInterval = 0.025f;
constexpr float giftEntranceSeconds = 1 / 3.f;

template <class Area>
engine::Ref<engine::Node> NodeOf(const engine::Ref<Area>& area) {
  // An area may be missing, and the callers then get a null node that they can test.
  return area ? area->node : nullptr;
}

// By LevelDifficultyType.
constexpr const char* titleKeys[] = {"ui.popup.levelsuccess.normal.title", "ui.popup.levelsuccess.hard.title",
                                     "ui.popup.levelsuccess.superhard.title"};

}  // namespace

ENGINE_COMPONENT(LevelSuccessPopup);

void LevelSuccessPopup::Fields(engine::Archive& a) {
  a("GoodJobText", GoodJobText);
  a("GoldText", GoldText);
  a("coinText", coinText);
  a("starText", starText);
  a("StarScoreBar", StarScoreBar);
  a("superHardLevelRewardsArea", superHardLevelRewardsArea);
  a("animator", animator);
  a("coinsAnimator", coinsAnimator);
  a("randomCoinsAnimator", randomCoinsAnimator);
  a("starAnimator", starAnimator);
  a("superHardLevelGiftAnimator", superHardLevelGiftAnimator);
  a("coinAnimationComponents", coinAnimationComponents);
  a("randomCoinAnimationComponents", randomCoinAnimationComponents);
  a("hardCoinAnimationComponents", hardCoinAnimationComponents);
  a("starAnimationComponent", starAnimationComponent);
  a("starAddedSound", starAddedSound);
  a("superHardLevelGiftTemplate", superHardLevelGiftTemplate);
  a("WaitAfterAnimationFinish", WaitAfterAnimationFinish);
  eventAreas.Fields(a);
  a("deliveryPackageTemplate", deliveryPackageTemplate);
  a("orangeSliceTemplate", orangeSliceTemplate);
  a("bronzeGiftTemplate", bronzeGiftTemplate);
  a("silverGiftTemplate", silverGiftTemplate);
  a("goldGiftTemplate", goldGiftTemplate);
  a("rewardsArea", rewardsArea);
  a("tweenAnimationRoot", tweenAnimationRoot);
  a("deliveryInfoArea", deliveryInfoArea);
  a("deliveryInfoText", deliveryInfoText);
  a("orangeInfoArea", orangeInfoArea);
  a("orangeInfoText", orangeInfoText);
}

// The animations call these steps by name. A tween event that never arrives leaves its promise
// open, and Claim then waits for it without end.
void LevelSuccessPopup::Events(engine::AnimationEvent& e) {
  e("OpeningFinished", [this] { _opening = false; });
  e("StartCoinTween", [this] { Run(FlyCoins()); });
  e("StartStarTween", [this] { StartStarTween(); });
  e("StartDeliveryPackageTween",
    [this] { StartEventTween(WeeklyEventType::DeliveryEvent, deliveryPackagePromise); });
  e("StartOrangeTween", [this] { StartEventTween(WeeklyEventType::OrangeEvent, orangePromise); });
  e("StartHardLevelGiftTween", [this] { StartHardLevelGiftTween(); });
  // The gift exists only after StartHardLevelGiftTween, so both reorderings do nothing before
  // that.
  e("BringSuperHardLevelGiftBack", [this] {
    if (superHardLevelGiftObj) superHardLevelGiftObj->SetAsFirstSibling();
  });
  e("BringSuperHardLevelGiftForward", [this] {
    if (superHardLevelGiftObj) superHardLevelGiftObj->SetAsLastSibling();
  });
  e("OnSuperHardLevelOpeningEnd", [this] { allowSuperHardLevelClick = true; });
  // With super hard rewards Claim does not lead on by itself, so the event gift or the way out
  // follows from here.
  e("OnSuperHardLevelRewardExit", [this] {
    if (!CreateEventRewardObj()) Run(Leave());
  });
}

// Must run before OnStart, which decides from these values what to show.
void LevelSuccessPopup::Init(Reward star, Reward coin, Reward extraCoin,
                             std::vector<ExchangeData> superHardLevelRewards, bool disableSceneChange) {
  _star = star;
  _coin = coin;
  _extraCoin = extraCoin;
  _superHardLevelRewards = std::move(superHardLevelRewards);
  staysInScene = disableSceneChange;
  LevelScene::HidePanels();
  GoldText->SetText(std::to_string(CoinTotal()));
}

int LevelSuccessPopup::CoinTotal() const {
  return (_coin ? _coin->Value : 0) + (_extraCoin ? _extraCoin->Value : 0);
}

void LevelSuccessPopup::OnStart() {
  popupManager->SetBlockerInvisible();
  Match3::BoosterManager::Instance->FadeOut();
  levelManager->HideBoard();

  // Read before Claim submits anything, so the counters start from the old amounts and the flights
  // add the gain on screen.
  coinText->SetValue(inventory->GetValue(ScoreType::Coin));
  starText->SetValue(inventory->GetValue(ScoreType::Star));
  starAnimator->node->SetActive(_star.has_value());
  StarScoreBar->SetActive(_star.has_value());

  const LevelDifficultyType difficulty = levelManager->GetLevelDifficulty(
      levelManager->currentLevelNo, LevelDifficultyUtils::GetActiveLevelType());
  ChooseCoins(difficulty == LevelDifficultyType::HardLevel);
  // The difficulty serves as an index, so its values must stay within 0 to 2 and in the order of
  // titleKeys.
  GoodJobText->SetText(localization->GetLocalizedString(titleKeys[static_cast<int>(difficulty)]));
  GoodJobText->StartAnimation();

  const bool hasGift = !_superHardLevelRewards.empty();
  superHardLevelGiftAnimator->node->SetActive(hasGift);
  animator->SetBool("SuperHardLevel", hasGift);
  if (hasGift) superHardLevelRewardsArea->Init(_superHardLevelRewards, LogConstants::M3_SUPERHARD_REWARD);
  // The bars show what was held before this level; its packages and oranges fly in after the claim.
  if (Match3::TargetManager::Instance->isTargetExist) eventAreas.Show(*weeklyEvents);
  // A tier of oranges reached by this level: the juice comes alive before it fills.
  if (eventAreas.orange && weeklyEvents->LastLevelEvent() == WeeklyEventType::OrangeEvent &&
      !weeklyEvents->LastLevelTierRewards().empty())
    eventAreas.orange->AnimateFillEnter();
  if (rewardsArea) rewardsArea->node->SetActive(false);
  ShowEventGain();
  PulseReachedTier();
  if (AutoPlayer::RunWithMatch3) Run(TapForTheBot());
}

engine::Routine LevelSuccessPopup::TapForTheBot() {
  // Has no end of its own. Tap copes with the surplus: early taps merge into one, and spent ones
  // are ignored.
  while (true) {
    co_await engine::Seconds(0.25);
    Tap();
  }
}

// The more a level pays in coins, the more of them fly.
void LevelSuccessPopup::ChooseCoins(bool isHard) {
  const bool paysOnlyCoins = levelManager->IsRandomMode() || !Match3::TargetManager::Instance->isTargetExist;
  const auto add = [this](const Coins& coins, bool isShown, bool flies) {
    for (const auto& coin : coins) {
      coin->node->SetActive(isShown);
      if (flies) activeCoinAnimationComponents.push_back(coin);
    }
  };
  // Added whatever the level. FlyCoins needs at least one coin in the list, because the last one
  // resolves its promise.
  add(coinAnimationComponents, true, true);
  add(randomCoinAnimationComponents, paysOnlyCoins, paysOnlyCoins);
  add(hardCoinAnimationComponents, isHard, isHard || paysOnlyCoins);
}

// What a tap does depends on how far the popup has come. During the opening it is kept for later,
// and the first one after that claims. Later taps go to the event gift if there is one, or else
// close the super hard rewards once. Without either they do nothing, as the promises in Claim lead
// on.
void LevelSuccessPopup::Tap() {
  if (_opening) return TapWhen(openingWait, [this] { return !_opening; });

  GoodJobText->ResetAnimation();
  if (!_started) return Claim();
  if (eventGiftObj) return TapEventGift();
  if (_superHardLevelRewards.empty() || superHardLevelClosingClicked) return;
  if (!allowSuperHardLevelClick) return TapWhen(superHardWait, [this] { return allowSuperHardLevelClick; });
  superHardLevelClosingClicked = true;
  animator->Play("SuperHardLevelClosing");
}

void LevelSuccessPopup::TapWhen(engine::RoutineHandle& waiting, std::function<bool()> condition) {
  // Each wait has its own handle, so ten taps during the opening become one tap after it.
  if (!waiting.IsRunning()) waiting = Run(WaitAndTap(std::move(condition)));
}

engine::Routine LevelSuccessPopup::WaitAndTap(std::function<bool()> condition) {
  co_await engine::Until(condition);
  Tap();
}

void LevelSuccessPopup::Claim() {
  for (const auto& part :
       {animator, coinsAnimator, randomCoinsAnimator, starAnimator, superHardLevelGiftAnimator})
    part->SetTrigger("Exit");
  // From here on a tap can no longer claim, which keeps the rewards from being submitted twice.
  _started = true;
  engine::Promise::All(
      {coinPromise, starPromise, deliveryPackagePromise, orangePromise, hardLevelGiftPromise})
      .Then(this, [this] {
        // The order of this test matters: with super hard rewards the event gift is not created
        // yet, and the popup waits for their closing animation instead.
        if (_superHardLevelRewards.empty() && !CreateEventRewardObj()) Run(Leave());
      });

  const int extraReason =
      tipManager->IsCurrentLevelTip ? LogConstants::M3_LEVEL_FINISH_TIP : LogConstants::M3_LEVEL_SUCCESS;
  // Submitted at the claim and not as the pieces land, so the amounts do not hang on the
  // animations.
  if (_coin) exchangeManager->SubmitExchange(*_coin, LogConstants::M3_LEVEL_SUCCESS);
  if (_star) exchangeManager->SubmitExchange(*_star, LogConstants::M3_LEVEL_SUCCESS);
  if (_extraCoin) exchangeManager->SubmitExchange(*_extraCoin, extraReason, levelManager->currentLevelNo);
  weeklyEvents->SubmitLevelRewards();
}

engine::Routine LevelSuccessPopup::Leave() {
  co_await engine::Seconds(WaitAfterAnimationFinish);
  // In a week's event without a tier reached, the bar that has just risen stays in sight a while longer.
  const bool isWeek = weeklyEvents->IsEventActive(WeeklyEventType::DeliveryEvent) ||
                      weeklyEvents->IsEventActive(WeeklyEventType::OrangeEvent);
  // Adds a second wait of the same length, so the popup stays for twice WaitAfterAnimationFinish
  // in all.
  if (isWeek && weeklyEvents->LastLevelTierRewards().empty())
    co_await engine::Seconds(WaitAfterAnimationFinish);
  mockScoreManager->Submit();
  Close();
  if (staysInScene) co_return;
  levelManager->IsEditorMode() ? LevelScene::ReturnToEditor(*levelManager) : loadingManager->LoadMainScene();
}

// The coin nearest the counter, at the top left, goes first. The counter rises with the first to land.
engine::Routine LevelSuccessPopup::FlyCoins() {
  Coins& coins = activeCoinAnimationComponents;
  // The key y - x is greatest at the top left: a coin at (-2, 3) scores 5 and flies before one at
  // (1, 3), which scores 2.
  std::ranges::stable_sort(coins, std::greater(), [](const auto& coin) {
    const engine::Vec3 place = coin->node->Position();
    return place.y - place.x;
  });
  for (std::size_t i = 0; i < coins.size(); ++i) {
    // Every third coin rings, beginning with the first. The first also adds the whole sum at once,
    // not a share, and the last resolves the promise.
    coins[i]->StartTween([this, isFirst = i == 0, isLast = i + 1 == coins.size(), rings = i % 3 == 0] {
      if (rings) soundManager->PlaySound("coin");
      if (isFirst) coinText->AddValue(CoinTotal(), true);
      if (isLast) coinPromise.Resolve();
    });
    // The starts are 0.025 seconds apart, so the eleventh coin leaves a quarter of a second after
    // the first.
    co_await engine::Seconds(coinInterval);
  }
}

void LevelSuccessPopup::StartStarTween() {
  // Without a star the promise must still be resolved, or Claim would wait for ever.
  if (!_star) return starPromise.Resolve();
  starAnimationComponent->StartTween([this] {
    starAddedSound->SetActive(true);
    starText->AddValue(_star->Value, false);
    starPromise.Resolve();
  });
}

// A few of the level's packages, or five orange slices, fly to the bar, which then counts up to the new
// amount. Each package bounces the bar's parcel as it lands; the oranges' bar fills at the first slice.
void LevelSuccessPopup::StartEventTween(WeeklyEventType type, engine::Promise& done) {
  const bool isDelivery = type == WeeklyEventType::DeliveryEvent;
  const engine::Ref<engine::Node> bar = isDelivery ? NodeOf(eventAreas.delivery) : NodeOf(eventAreas.orange);
  const auto& flight = isDelivery ? deliveryPackageTemplate : orangeSliceTemplate;
  // The gain belongs to the level's own event, so the other type gets 0 and is done at the next
  // check.
  const int gain = weeklyEvents->LastLevelEvent() == type ? weeklyEvents->LastLevelGain() : 0;
  if (!bar || !bar->IsActive() || gain <= 0 || !flight) return done.Resolve();

  const engine::Ref<engine::Node> root = tweenAnimationRoot ? tweenAnimationRoot : node;
  // Caps the pieces and not the amount: a gain of 2 sends 2 packages, and a gain of 12 sends 5.
  const int count = isDelivery ? std::clamp(gain, 1, 5) : 5;
  const engine::Vec3 target = bar->Position();
  for (int i = 0; i < count; ++i) {
    const engine::Ref<engine::Node> piece = engine::Instantiate(flight, root);
    piece->SetAsFirstSibling();
    const bool isFirst = i == 0;
    // A flight takes 0.6 seconds and each starts 0.1 later, so five pieces land between 0.6 and
    // 1.0 seconds. The callbacks hold done by reference, so it must be a promise that outlives
    // them, such as a member, and not a local one.
    engine::tween::Move(piece, target, 0.6f)
        .SetDelay(0.1f * static_cast<float>(i))
        .SetEase(engine::Ease::InSine)
        .OnComplete(this, [this, piece, isDelivery, isFirst, &done] {
          piece->Destroy();
          if (isDelivery) eventAreas.delivery->AnimatePackage();
          if (!isFirst) return;
          if (isDelivery) {
            eventAreas.delivery->SetView(true);
          } else {
            eventAreas.orange->SetView(true);
            eventAreas.orange->AnimatePackage();
          }
          // Counted from the first landing, this resolves at about 1.7 seconds, when the fifth
          // piece has long been in.
          engine::tween::DelayedCall(this, 1.1f, [&done] { done.Resolve(); });
        });
  }
}

void LevelSuccessPopup::ShowEventGain() {
  const int gain = weeklyEvents->LastLevelGain();
  const auto show = [&](WeeklyEventType type, const auto& area, const engine::Ref<engine::Node>& info,
                        const engine::Ref<engine::Label>& amount) {
    const bool isShown =
        area && area->node->IsActiveSelf() && weeklyEvents->LastLevelEvent() == type && gain > 0;
    // Runs for both events, so the info of the one that does not apply is hidden.
    info->SetActive(isShown);
    if (isShown) amount->SetText(fmt::format("+{}", gain));
  };
  show(WeeklyEventType::DeliveryEvent, eventAreas.delivery, deliveryInfoArea, deliveryInfoText);
  show(WeeklyEventType::OrangeEvent, eventAreas.orange, orangeInfoArea, orangeInfoText);
}

// The gift of the tier that this level reached pulses on its bar until the bar rises to it.
void LevelSuccessPopup::PulseReachedTier() {
  const int rank = weeklyEvents->LastLevelTier();
  if (rank < 1 || rank > 3 || weeklyEvents->LastLevelTierRewards().empty()) return;
  const auto pulse = [rank](const auto& area) {
    if (area && area->node->IsActive()) area->AnimateRewardReady(rank);
  };
  weeklyEvents->LastLevelEvent() == WeeklyEventType::DeliveryEvent ? pulse(eventAreas.delivery)
                                                                   : pulse(eventAreas.orange);
}

// Tells the caller whether to stay: true when there is a gift to tap, false when the popup should
// leave. A gift that already exists is reported again and not built twice.
bool LevelSuccessPopup::CreateEventRewardObj() {
  if (eventGiftObj) return true;
  const int rank = weeklyEvents->LastLevelTier();
  const bool isOrange = weeklyEvents->LastLevelEvent() == WeeklyEventType::OrangeEvent;
  const engine::Ref<engine::Node> bar = isOrange ? NodeOf(eventAreas.orange) : NodeOf(eventAreas.delivery);
  // A tier whose pack is unknown has nothing to show, and a gift without rewards would wait for ever.
  if (rank < 1 || rank > 3 || weeklyEvents->LastLevelTierRewards().empty() || !bar || !bar->IsActive())
    return false;
  const auto& gift = rank == 3 ? goldGiftTemplate : rank == 2 ? silverGiftTemplate : bronzeGiftTemplate;
  if (!gift) return false;

  eventGiftObj = engine::Instantiate(gift, node);
  // The gift rises from the tier that the bar reached, whose tick then pops in.
  const auto reachedOf = [](const auto& area) {
    return area->IsGiftReached() ? area->GetReachedRT() : engine::Ref<engine::RectTransform>();
  };
  const engine::Ref<engine::RectTransform> reached =
      isOrange ? reachedOf(eventAreas.orange) : reachedOf(eventAreas.delivery);
  // If the bar marks no tier as reached, the gift rises from the bar itself.
  eventGiftObj->SetPosition(reached ? reached->node->Position() : bar->Position());
  const auto rect = eventGiftObj->Get<engine::RectTransform>();
  // TapEventGift lets no tap through until this flag is set.
  engine::tween::AnchoredMove(rect, {0, -90}, giftEntranceSeconds).OnComplete(this, [this] {
    eventGiftTweenFinished = true;
  });
  if (!isOrange) {
    eventAreas.delivery->SetRewardObjects(true);
    return true;
  }
  eventAreas.orange->SetRewardObjects(true);
  engine::tween::DelayedCall(this, 0.75f, [this] { eventAreas.orange->AnimateFillExit(); }).SetUnscaled();
  return true;
}

void LevelSuccessPopup::TapEventGift() {
  // The flag is tested before the exchange, so a tap during the entrance is dropped without using
  // up the one opening. The exchange returns the old value, which lets just the first later tap
  // in.
  if (eventGiftTweenFinished && !std::exchange(_eventRewardsClicked, true)) {
    if (const auto box = eventGiftObj->Get<engine::Animator>()) box->Play("GiftExit");
    if (rewardsArea) {
      rewardsArea->Init(weeklyEvents->LastLevelTierRewards(), 0);
      engine::tween::DelayedCall(this, 0.35f, [this] { rewardsArea->node->SetActive(true); });
    }
    // Counted from the opening tap, so the rewards, shown after 0.35 seconds, are in sight before
    // a further tap can leave.
    engine::tween::DelayedCall(this, 1, [this] { eventGiftOpeningFinished = true; });
    return;
  }
  if (eventGiftOpeningFinished && !std::exchange(_eventClosingClicked, true)) Run(Leave());
}

void LevelSuccessPopup::StartHardLevelGiftTween() {
  if (_superHardLevelRewards.empty()) return hardLevelGiftPromise.Resolve();
  // The animated gift gives way to a copy under the popup's own node, which the two reordering
  // events can then move behind or in front of its siblings.
  superHardLevelGiftAnimator->node->SetActive(false);
  superHardLevelGiftObj = engine::Instantiate(superHardLevelGiftTemplate, node);
  engine::tween::DelayedCall(this, giftEntranceSeconds, [this] {
    hardLevelGiftPromise.Resolve();
  }).SetUnscaled();
}

}  // namespace quimbrell
