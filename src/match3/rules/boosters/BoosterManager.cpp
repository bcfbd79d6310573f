/*
 * Turns the boosters chosen before a level, and the pack earned by a winning streak, into
 * power-ups on the board, and takes used boosters out of the inventory. InitLevel has to come
 * first: it stores the selection and counts the squares needed. Activation then reserves that many
 * squares, the chosen power-ups take theirs from the front, and the rest stay reserved while the
 * streak panel plays. The completion callback is passed through both activation steps and ends up
 * with the panel, or is called directly when there is none.
 */
#include "match3/rules/boosters/BoosterManager.h"

#include "app/TutorialManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "engine/scene/Pool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tweens.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/level/ServiceProvider.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/OutOfMovesOfferManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/common/Effects.h"
#include "match3/view/overlays/StreakRewardAnimationComponent.h"
#include "match3/view/powerups/DoublePlaneAnimationComponent.h"
#include "session/boosters/Match3BoosterItem.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/progress/MetricsManager.h"
#include "session/tips/TipManager.h"

namespace Match3 {
namespace {

using quimbrell::MetricsManager;

// InitLevel counts squares with this list and ActivateBoosters creates from it, so the two agree.
// DoublePlanes gets an empty list: it has an animation but takes no square here.
std::vector<DropType> PowerUpsOf(BoosterType booster) {
  using enum DropType;
  if (booster == BoosterType::BombAndFirework) return {Bomb, FireworkHorizontal, FireworkVertical};
  if (booster == BoosterType::Rainbow) return {Rainbow};
  return {};
}

}  // namespace

ENGINE_COMPONENT(BoosterManager);

// The keys are flat although the members sit in two Hammer structs. A Hammer's type comes from its
// initializer and its home from OnAwake, so neither is read here.
void BoosterManager::Fields(engine::Archive& a) {
  a("leftPanelFadeImages", leftPanelFadeImages);
  a("backgroundFadeImages", backgroundFadeImages);
  a("doublePlanesTemplate", doublePlanesTemplate);
  a("hammerButton", hammer.button);
  a("hammerPlaceholder", hammer.placeholder);
  a("hammerTemplate", hammer.animation);
  a("hammerNotUsableTemplate", hammer.notUsableMarker);
  a("rainbowHammerButton", rainbowHammer.button);
  a("rainbowHammerPlaceholder", rainbowHammer.placeholder);
  a("rainbowHammerTemplate", rainbowHammer.animation);
  a("rainbowHammerNotUsableTemplate", rainbowHammer.notUsableMarker);
}

void BoosterManager::OnAwake() {
  Instance = this;
  // The parent a button has now is where Arm puts it back later, so this must run before the first
  // Arm moves a button.
  for (Hammer* tool : {&hammer, &rainbowHammer}) tool->home = tool->button->node->Parent();
}

void BoosterManager::InitLevel(const LevelModel& level, const BoosterSelections& selected) {
  selectedBoosters = selected;
  activateBoostersAt = level.activateBoostersAt;
  // A refreshed button reports "not selected", which puts down a hammer that is still armed.
  if (IsAnyHammerSelected()) RefreshViews();

  // BombAndFirework and Rainbow together give 3 + 1 = 4 squares; DoublePlanes would add none. A
  // streak pack of two power-ups raises that to 6.
  boosterCount = 0;
  for (const auto& [type, isUnlimited] : selected.selections)
    boosterCount += static_cast<int>(PowerUpsOf(type).size());
  // A winning streak brings the power-ups of the out-of-moves offer of order 1000 + streak.
  streakPack = 0;
  const engine::Inject<quimbrell::WeeklyEventManager> events;
  const engine::Inject<quimbrell::TipManager> tips;
  const engine::Inject<LevelManager> levels;
  const engine::Inject<OutOfMovesOfferManager> offers;
  // The chosen boosters keep their squares on such levels; only the streak pack is left out.
  if (tips->IsCurrentLevelTip || levels->IsAnyBoosterDisabled(levels->GetLevelToLoad(), LevelType::Master))
    return;
  const int pack = events->StreakPack();
  if (pack < 1) return;
  // A streak pack of 2 looks up order 1002. The result is null when no row of that order is open
  // at the player's level.
  const OutOfMovesOfferInfo* offer = offers->GetOfferInfo(1000 + pack);
  if (!offer) return;
  // Set only once the offer is found, so a positive streakPack means that its squares are in
  // boosterCount.
  streakPack = pack;
  boosterCount += static_cast<int>(offer->ToDropTypeList().size());
}

void BoosterManager::RegisterMove() {
  // Equality rather than "at least", so that later moves, with a higher count, do not place the
  // boosters again.
  if (LimitManager::Instance->GetMadeMoves() == activateBoostersAt)
    engine::Run(LevelLife::Owner(), WaitAndActivateBoosters());
}

engine::Routine BoosterManager::WaitAndActivateBoosters() {
  // Taken before the first wait, so that the player cannot move while the board settles. The
  // unlock is in the callback, because ActivateBoosters returns before its delayed second step has
  // run.
  StateManager::Instance->LockUserActions();
  co_await AnimationTracker::UntilRest();
  co_await engine::Seconds(0.5f);
  ActivateBoosters([] { StateManager::Instance->UnlockUserActions(); });
}

void BoosterManager::ActivateBoosters(engine::Action<> activationComplete) {
  if (!IsAnyBoosterSelected()) return ActivateStreakBoosters(std::move(activationComplete));

  // One request covers the chosen power-ups and the streak pack, before anything is placed. With
  // BombAndFirework and a pack of two, 5 squares are reserved, the first three are used below and
  // two remain for the pack.
  boosterPositions = StateManager::Instance->PowerUpPositionsWithRules(boosterCount);
  for (const auto& [type, isUnlimited] : selectedBoosters.selections) {
    if (type == BoosterType::DoublePlanes) AnimateDoublePlanes();
    if (const auto powerUps = PowerUpsOf(type); !powerUps.empty()) CreatePowerUps(powerUps);
  }
  // The callback is copied into the timer and handed on a second later, so nothing may call it
  // here as well.
  AfterRealSeconds(1, [activationComplete] { Instance->ActivateStreakBoosters(activationComplete); });
}

void BoosterManager::ActivateStreakBoosters(engine::Action<> activationComplete) {
  // With no booster chosen, nothing has been reserved yet and boosterCount holds just the size of
  // the pack.
  if (streakPack > 0 && boosterPositions.empty())
    boosterPositions = StateManager::Instance->PowerUpPositionsWithRules(boosterCount);
  // The panel waits, hidden, on the level's HUD. A board without a square for the pack goes on without it.
  const auto reward = streakPack > 0 && !boosterPositions.empty()
                          ? engine::Scenes::FindFirst<StreakRewardAnimationComponent>(true)
                          : nullptr;
  if (!reward) return engine::CallOnce(activationComplete);
  reward->node->SetActive(true);
  reward->RefreshPacks();
  // Set before Play, so that the panel has its callback when the animation begins.
  reward->OnComplete = std::move(activationComplete);
  reward->streakAnimator->Play(fmt::format("Streak{}", streakPack));
}

void BoosterManager::CreatePowerUps(const std::vector<DropType>& types) {
  // Tested once per call: a call that runs out of squares midway does not ask for more. With three
  // types and two reserved squares, the first two are placed and the third is dropped.
  if (boosterPositions.empty())
    boosterPositions = StateManager::Instance->PowerUpPositionsWithRules(static_cast<int>(types.size()));
  for (const DropType type : types) {
    if (boosterPositions.empty()) return;
    CreatePowerUpAt(boosterPositions.front(), type);
    // A used square leaves the list at once, so the next type, or the next call, cannot be given
    // the same one.
    boosterPositions.erase(boosterPositions.begin());
  }
}

void BoosterManager::CreatePowerUpAt(SquarePosition position, DropType type) {
  ReplaceWithPowerUp(position, type);
}

void BoosterManager::AnimateDoublePlanes() {
  // The flight follows the screen's diagonal, so its angle fits every aspect ratio. It starts 3
  // units before one corner and ends 20 units beyond the opposite one, which keeps the appearing
  // and vanishing out of view.
  const engine::Camera& camera = *BoardManager::Instance->boardCamera;
  const engine::Vec2 from = camera.ScreenToWorld(engine::Vec2(0));
  const engine::Vec2 to = camera.ScreenToWorld(engine::Screen::Size());
  const engine::Vec2 direction = glm::normalize(to - from);

  const auto planes = SpawnEffect(doublePlanesTemplate, {from - 3.f * direction, 0});
  planes->localEuler.z = AngleOf(direction);
  const DoublePlaneAnimationComponent& pace = *planes->Get<DoublePlaneAnimationComponent>();
  // Speed-based, so the third argument is a speed and not a duration: with a diagonal of 20 the
  // path is 43 units long, and a speed of 10 takes 4.3 seconds.
  engine::tween::Move(planes, {to + 20.f * direction, 0}, pace.animationSpeed)
      .SetSpeedBased()
      .SetEase(pace.easeType)
      .OnComplete(planes, [planes] { engine::Pool::Despawn(planes); });
}

void BoosterManager::SpendBoosters(int reasonId) {
  for (const auto& [type, isUnlimited] : selectedBoosters.selections) {
    if (!isUnlimited) SpendBooster(type, reasonId);
  }
  // Free boosters count too.
  using Ids = quimbrell::SocialPlatformAchievementConstants;
  const std::size_t selected = selectedBoosters.selections.size();
  auto& achievements = *ServiceProvider::Instance->socialPlatformAchievementsManager;
  // One or two selected boosters report the first achievement, three report both.
  if (selected >= 1) achievements.ReportProgress(Ids::USE_1_BOOSTER, 100);
  if (selected > 2) achievements.ReportProgress(Ids::USE_3_BOOSTERS, 100);
}

void BoosterManager::SpendBooster(BoosterType type, int reasonId) {
  // With none in stock, nothing is recorded, charged or logged.
  if (inventoryManager->GetValue(type) < 1) return;
  MetricsManager& metrics = *MetricsManager::Instance;
  metrics.RecordBoosterUse(type);
  inventoryManager->Process(quimbrell::ExchangeData::Of(type, -1), reasonId, static_cast<int>(type),
                            metrics.GenerateLogExtras());
  metrics.SendBoosterUseLog(type);
}

BoosterType BoosterManager::CheckRecommendation() const {
  const auto performance = match3ResultTracker->GetPerformanceConclusion(/*sessionBased=*/false);
  // Both conditions are needed: a run of losses and exactly one life left. With no lives at all
  // the answer is None too.
  if (performance != quimbrell::Match3PerformanceType::LosesInRow || lifeManager->GetLife() != 1)
    return BoosterType::None;

  std::vector<BoosterType> claimed;
  for (const BoosterType type :
       {BoosterType::BombAndFirework, BoosterType::Rainbow, BoosterType::DoublePlanes}) {
    // Only boosters whose claim tutorial is complete can be suggested. If Rainbow alone is
    // claimed, it is the certain result; if none is, the random pick is skipped.
    if (tutorialManager->IsTutorialComplete(quimbrell::TutorialManager::ClaimFlagOf(type)))
      claimed.push_back(type);
  }
  return claimed.empty() ? BoosterType::None
                         : claimed[engine::Random::Range(0, static_cast<int>(claimed.size()))];
}

void BoosterManager::FadeOut() {
  for (const auto& image : backgroundFadeImages) {
    engine::tween::Kill(image);
    engine::tween::Tint(image, {0.4f, 0.4f, 0.4f, 1}, 0.4f);
  }
  for (const auto& image : leftPanelFadeImages) {
    // Stops a FadeIn that is still running, which would otherwise work against this fade and
    // switch the image off at its end.
    engine::tween::Kill(image);
    image->node->SetActive(true);
    engine::tween::Fade(image, 0.5f, 0.5f);
  }
}

void BoosterManager::FadeIn() {
  for (const auto& image : backgroundFadeImages) {
    engine::tween::Kill(image);
    engine::tween::Tint(image, {1, 1, 1, 1}, 0.5f);
  }
  for (const auto& image : leftPanelFadeImages) {
    // Arm calls FadeIn whenever no hammer is armed, even if nothing was dimmed, so images that are
    // already hidden are skipped.
    if (!image->node->IsActiveSelf()) continue;
    engine::tween::Kill(image);
    engine::tween::Fade(image, 0, 0.5f).OnComplete(image, [image] { image->node->SetActive(false); });
  }
}

}  // namespace Match3
