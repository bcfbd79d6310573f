/*
 * Ends a won level by paying its rewards, playing out the moves that are left and opening the
 * success popup. CompleteLevel does the bookkeeping at once, then starts ShowGoalsCompletePopup, a
 * routine that waits for the board to rest, shows the banner and runs the end bonus. The bonus
 * alternates between firing the power-ups on the board and turning moves into new ones. SkipEnding
 * can cut it short, and both ways meet in ShowLevelSuccessPopup, which passes on the rewards that
 * CommitRewards kept in the exchange members.
 */
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "engine/render/Trail.h"
#include "engine/scene/Pool.h"
#include "engine/ui/Tweens.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/events/OrangeEvent.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/tournaments/TournamentManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/hud/MoveLimitView.h"
#include "match3/view/hud/TargetsView.h"
#include "match3/view/overlays/SkipEndingCanvasComponent.h"
#include "match3/view/powerups/CreatePowerUpTrailComponent.h"
#include "match3/view/sound/Match3MusicComponent.h"
#include "match3/view/sound/Match3SoundManager.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/progress/MetricsManager.h"
#include "session/success/LevelSuccessPopup.h"
#include "session/tips/TipManager.h"
#include "tools/leveltest/LevelTestManager.h"

namespace Match3 {
namespace {

using quimbrell::ExchangeData;
using quimbrell::LogConstants;
using quimbrell::MetricsManager;
using quimbrell::ScoreType;

constexpr int untouchedSquares = 10;  // that each round of the end bonus leaves as they are

int MovesLeft() { return LimitManager::Instance->GetRemainingMoves(); }

// Reads the board anew at each call, so the loops below also see power-ups that appeared while
// earlier ones were firing.
Positions PowerUpsOnBoard() {
  Positions positions = PositionsInPlay();
  std::erase_if(positions, std::not_fn(HasBarePowerUpAt));
  return positions;
}

Positions RainbowsOnBoard() {
  Positions positions = PowerUpsOnBoard();
  std::erase_if(positions, [](SquarePosition at) { return !at.Square()->Holds(DropType::Rainbow); });
  return positions;
}

}  // namespace

// Does nothing once the attempt is over, so a level that was already won or left is not paid
// again. A failure alone does not end the attempt, which is why a win can still replace it.
void StateManager::CompleteLevel() {
  if (!Attempt().IsAlive()) return;
  state = BoardState::Complete;
  attempt.Renew();
  HintManager::Instance->Clear();

  _levelManager->OnLevelSuccess();
  RecordWin();
  CommitRewards();
  _levelTestManager->OnMatch3Complete();
  SpawnManager::Instance->SetAdditionalDropMode();
  // A test run skips this routine, and with it the life, the level advance, the tournament points,
  // the end bonus and the popup.
  if (!_levelTestManager->isTestActive) Run(ShowGoalsCompletePopup());
  SendWinLogs();
}

// Tip levels stay out of the results, the win times and the win streak. The streak is read after
// OnMatch3End so that this win can count in it.
void StateManager::RecordWin() {
  _match3ResultTracker->RezCommented = false;
  if (_tipManager->IsCurrentLevelTip) return;
  _match3ResultTracker->OnMatch3End(quimbrell::Match3ResultType::Win, MovesLeft(),
                                    LimitManager::Instance->GetInitialMoves());
  _match3ResultTracker->RegisterWinTime();
  if (quimbrell::Match3ResultTracker::GetWinStreak(_match3ResultTracker->GetAllResults()) >= 10)
    _achievements->ReportProgress(quimbrell::SocialPlatformAchievementConstants::WIN_STREAK_10, 100);
}

void StateManager::CommitRewards() {
  // Emptied before the early return below, so that a test run cannot hand on the rewards of an
  // earlier level.
  starExchangeData = coinExchangeData = extraCoinExchangeData = std::nullopt;
  superHardLevelRewards.clear();
  // A bot's test run plays the level for its report only. Nothing claims what it would pay, so committed it
  // would wait in the journal, and the next start would pay every run of the batch to the tester's profile.
  if (_levelTestManager->isTestActive) return;

  const bool isReplay = _levelManager->IsRandomMode();
  // A tip level pays as the master level of its number does, which is also what the coin counter shows.
  const LevelDifficultyType difficulty =
      isReplay ? LevelDifficultyType::NormalLevel
               : _levelManager->GetLevelDifficulty(_levelManager->currentLevelNo, LevelType::Master);

  // A level without targets pays neither coins nor a star. With targets, a hard level pays 100
  // coins and any other 50. A replay counts as normal, so it pays 50 coins, no star and no reward
  // pack, whatever its number.
  if (TargetManager::Instance->isTargetExist) {
    coinExchangeData =
        ExchangeData::Of(ScoreType::Coin, difficulty == LevelDifficultyType::HardLevel ? 100 : 50);
    if (!isReplay) starExchangeData = ExchangeData::Of(ScoreType::Star, 1);
  }
  if (difficulty == LevelDifficultyType::SuperHardLevel) {
    const std::string setting =
        _configurationManager->GetStringConfiguration("SuperHardLevel.RewardPacks", "");
    const auto names = engine::Split(setting, ",");
    // If no pack is picked, the list stays empty and the super hard level pays just its coins and
    // star.
    if (const auto* pack = _rewardPackManager->Pick({names.begin(), names.end()}))
      superHardLevelRewards = pack->Rewards;
  }

  for (const auto& reward : {coinExchangeData, starExchangeData}) {
    if (reward) _exchangeManager->CommitExchange(*reward, LogConstants::M3_LEVEL_SUCCESS);
  }
  // A replayed level fills the week's event and gives the streak that its first move staked back too.
  _weeklyEventManager->CommitLevelWin(TargetManager::Instance->isTargetExist,
                                      _match3ResultTracker->GetTryCount(),
                                      _orangeEventHelper->GetEarnedAmount());
  ReportEventsFull();
  _exchangeManager->CommitExchanges(superHardLevelRewards, LogConstants::M3_SUPERHARD_REWARD);
}

// An event whose currency, with this level's gain, reaches its last tier.
void StateManager::ReportEventsFull() {
  using Ids = quimbrell::SocialPlatformAchievementConstants;
  // Pointers to the ids keep the table constexpr without copying them.
  constexpr std::pair<quimbrell::WeeklyEventType, const quimbrell::AchievementIds*> events[] = {
      {quimbrell::WeeklyEventType::DeliveryEvent, &Ids::DELIVERY_EVENT_FULL},
      {quimbrell::WeeklyEventType::OrangeEvent, &Ids::ORANGE_EVENT_FULL}};
  for (const auto& [type, ids] : events) {
    const quimbrell::WeeklyEventInfo* info = _weeklyEventManager->GetEventInfo(type);
    if (!info || _weeklyEventManager->LastLevelEvent() != type) continue;
    // The gain is added to what the inventory holds. With 45 held, a gain of 5 and the last tier
    // at 50, the sum is 50 and the achievement is reported. Without a gain nothing is reported,
    // even if the event was full before.
    const int held = _inventoryManager->GetValue(info->scoreType) + _weeklyEventManager->LastLevelGain();
    if (_weeklyEventManager->LastLevelGain() > 0 && held >= info->goldRewardAt)
      _achievements->ReportProgress(*ids, 100);
  }
}

void StateManager::SendWinLogs() {
  if (_tipManager->IsCurrentLevelTip) return MetricsManager::Instance->SendTipLevelCompleteLogs();
  MetricsManager::Instance->SendLevelCompleteLogs();
  MetricsManager::Instance->SendLevelLogs();
  // Must stay behind CommitRewards, which passes the try count to the weekly event. Reset earlier,
  // the count of this level would be lost there.
  _match3ResultTracker->ResetTryCount();
}

// A tip level raises the tip counter and gives no life. A replay gives the life back but leaves
// the player's level as it is.
void StateManager::AdvancePlayer() {
  if (_tipManager->IsCurrentLevelTip) return _tipManager->IncreaseTipLevel();
  _lifeManager->GainLife(1, LogConstants::M3_LEVEL_SUCCESS, 0, MetricsManager::Instance->GenerateLogExtras());
  if (_levelManager->IsRandomMode()) return;
  _mockScoreManager->IncreaseAndCommitLevel();
  using Ids = quimbrell::SocialPlatformAchievementConstants;
  // Taken after the increase. If GetLevel now gives 499, next is 500, and both the 250 and the 500
  // milestones are reported. Milestones already passed are reported again at later wins, so one
  // that was missed is made up for.
  const int next = _mockScoreManager->GetLevel() + 1;
  constexpr std::pair<int, const quimbrell::AchievementIds*> milestones[] = {
      {250, &Ids::LEVEL_250}, {500, &Ids::LEVEL_500}, {750, &Ids::LEVEL_750}, {1000, &Ids::LEVEL_1000}};
  for (const auto& [least, ids] : milestones) {
    if (next >= least) _achievements->ReportProgress(*ids, 100);
  }
}

// Points by the difficulty of the master level of that number, replayed or not.
void StateManager::AddTournamentScore() {
  // The manager is injected as optional, so there may be none to score for.
  if (!_tournamentManager) return;
  _tournamentManager->AddLevelScore(
      _levelManager->GetLevelDifficulty(_levelManager->currentLevelNo, LevelType::Master),
      TargetManager::Instance->isTargetExist);
}

engine::Routine StateManager::ShowGoalsCompletePopup() {
  LimitManager::Instance->moveLimitView->UpdateMoveLimitView();
  AdvancePlayer();
  AddTournamentScore();
  co_await engine::Seconds(1);
  // Pieces may still be falling or exploding from the winning move. The bonus picks its squares
  // from the board, so it has to wait until that is over.
  co_await AnimationTracker::UntilRest();
  // A win that overtook a failure has its popup already.
  if (isSuccessPopupShown) co_return;

  if (TargetManager::Instance->isTargetExist) {
    co_await ShowGoalsCompleteBanner();
  } else {
    Match3MusicComponent::Instance->OnWinning();
  }
  co_await engine::Seconds(0.25);

  // Level 1 and tip levels go straight to the popup, and their remaining moves are not turned into
  // power-ups.
  if (_levelManager->currentLevelNo >= 2 && !_tipManager->IsCurrentLevelTip) co_await PlayEndBonus();
  ShowLevelSuccessPopup();
}

engine::Routine StateManager::ShowGoalsCompleteBanner() {
  constexpr engine::Vec2 above{0, 1000};
  const auto banner = goalsCompletePanel->Get<engine::RectTransform>();
  goalsCompletePanel->SetActive(true);
  banner->SetAnchoredPosition({banner->AnchoredPosition().x, above.y});
  engine::tween::AnchoredMove(banner, {0, 0}, 0.5f, engine::AxisY).SetEase(engine::Ease::OutBack);
  TargetManager::Instance->targetsView->SetCoinItemView();
  // Half of this second is the slide in, the other half the banner standing still. The last wait
  // matches the slide out, so that the panel is not switched off in mid-flight. The whole takes
  // two seconds.
  co_await engine::Seconds(1);
  Match3MusicComponent::Instance->OnWinning();
  co_await engine::Seconds(0.5);
  engine::tween::AnchoredMove(banner, above, 0.5f, engine::AxisY).SetEase(engine::Ease::InBack);
  co_await engine::Seconds(0.5);
  goalsCompletePanel->SetActive(false);
}

// Until no move is left, or the board has no room to spend one.
engine::Routine StateManager::PlayEndBonus() {
  EnableSkipEnding();
  co_await UseRemainingPowerUps();
  while (MovesLeft() > 0) {
    std::vector<SquareModel*> squares = RandomPowerUpPositions();
    // With 20 moves and 25 free squares, 15 moves are spent in this round and the other 5 wait for
    // the next. The signed size matters: 6 squares give -4, which ends the loop, where an unsigned
    // difference would wrap to a huge count.
    const int count = std::min<int>(MovesLeft(), std::ssize(squares) - untouchedSquares);
    if (count < 1) break;
    // The squares come in random order, so cutting off the tail leaves a random choice.
    squares.resize(count);
    co_await UseRemainingMoves(std::move(squares));
    co_await UseRemainingPowerUps();
  }
  DisableSkipEnding();
}

// Rainbows go first, all within 0.2 seconds, and the search repeats until none is left. The other
// power-ups follow one by one, in passes, until the board has none.
engine::Routine StateManager::UseRemainingPowerUps() {
  for (Positions rainbows; !(rainbows = RainbowsOnBoard()).empty();) {
    for (const SquarePosition position : rainbows) {
      AfterRealSeconds(engine::Random::Range(0.f, 0.2f),
                       [position] { PowerUpManager::Instance->UsePowerUp(position); });
    }
    // As long as the longest random delay above, so that the wait for rest does not begin before
    // the rainbows have been started.
    co_await engine::Seconds(0.2);
    co_await AnimationTracker::UntilRest();
  }
  co_await AnimationTracker::UntilRest();
  while (!PowerUpsOnBoard().empty()) co_await FireInTurn(PowerUpsOnBoard());
}

// Takes the list by value because the coroutine goes on using it after it has been suspended.
engine::Routine StateManager::UseRemainingMoves(std::vector<SquareModel*> squares) {
  Positions positions;
  for (const SquareModel* square : squares) {
    const float pause = SendPowerUpTrail(positions.emplace_back(square->pos));
    // The move is spent when its trail departs, not when the power-up lands, so the counter falls
    // in step with the trails.
    LimitManager::Instance->TriggerMove();
    LimitManager::Instance->moveLimitView->Shake();
    co_await engine::Seconds(pause);
  }
  // Gives the last trails time to land. The power-ups are created on landing, and firing sooner
  // would find squares that have none yet.
  co_await engine::Seconds(1.5);
  co_await FireInTurn(std::move(positions));
}

// And waits for the board to rest.
engine::Routine StateManager::FireInTurn(Positions positions) {
  SortSquarePositions(positions);
  for (const SquarePosition position : positions) {
    PowerUpManager::Instance->UsePowerUp(position);
    co_await engine::Seconds(0.1);
  }
  co_await AnimationTracker::UntilRest();
}

// Gives the seconds until the next may follow.
float StateManager::SendPowerUpTrail(SquarePosition position) {
  const engine::Vec3 start(engine::Vec2(powerUpTrailStart->Position()), 0), end = WorldPositionOf(position);
  const auto comet =
      engine::Pool::Of("CreatePowerUpTrail")->Spawn(start, BoardManager::Instance->animationsRoot);
  const auto trail = comet->Get<CreatePowerUpTrailComponent>();
  // A pooled comet still has the points of its last flight, which would draw a streak across the
  // board.
  trail->trailRenderer->Clear();

  // The horizontal move is linear and the vertical one eased over the same time, which bends the
  // path. At a distance of 6 and a speed of 12 the flight takes 0.5 seconds.
  const float seconds = glm::distance(start, end) / trail->speed;
  engine::tween::Move(comet, end, seconds, engine::AxisX).SetEase(engine::Ease::Linear);
  engine::tween::Move(comet, end, seconds, engine::AxisY)
      .SetEase(engine::Random::Cosmetic().Range(0, 2) == 0 ? trail->yEase1 : trail->yEase2)
      .OnComplete(LevelLife::Owner(), [=, this] {
        CreateRandomPowerUpAt(position);
        After(trail->waitDuration, [comet] { engine::Pool::Despawn(comet); });
      });
  return trail->durationBetween;
}

// Only of the kinds that the player has met by that level.
void StateManager::CreateRandomPowerUpAt(SquarePosition position) {
  // The order matters, since the level decides how many entries from the front are drawn from. Up
  // to level 2 these are the two fireworks, level 3 adds the plane, and from level 4 on the bomb
  // is included.
  constexpr DropType types[] = {DropType::FireworkHorizontal, DropType::FireworkVertical, DropType::Plane,
                                DropType::Bomb};
  ReplaceWithPowerUp(position,
                     types[engine::Random::Range(0, std::clamp(_levelManager->currentLevelNo, 2, 4))]);
}

void StateManager::EnableSkipEnding() {
  const int minLevel = _configurationManager->GetIntConfiguration("SkipEnding.MinLevel", 1);
  // With fewer than three moves left the bonus is too short to offer skipping.
  if (MovesLeft() < 3 || _levelManager->currentLevelNo < minLevel) return;
  isSkipEnabled = true;
  skipEndingCanvasComponent->node->SetActive(true);
  skipEndingCanvasComponent->AnimateShow();
}

void StateManager::DisableSkipEnding(engine::Action<> callback) {
  // The first caller takes the flag, and a later one returns without running its callback. A press
  // on skip after the bonus has ended therefore does nothing.
  if (!std::exchange(isSkipEnabled, false)) return;
  skipEndingCanvasComponent->AnimateHide(LevelLife::Guard([=, this] {
    skipEndingCanvasComponent->node->SetActive(false);
    if (callback) callback();
  }));
}

// Acts once the button has been hidden, and until then the bonus plays on. Stopping the routines
// first keeps the moves and power-ups from changing while they are counted. With 5 moves, 2
// power-ups and 3 coins in flight, 10 coins are added.
void StateManager::SkipEnding() {
  DisableSkipEnding([this] {
    StopAllRoutines();
    TargetManager& targets = *TargetManager::Instance;
    targets.targetsView->extraCoinAmount +=
        MovesLeft() + std::ssize(PowerUpsOnBoard()) + targets.GetActiveCoinTweenAmount();
    ShowLevelSuccessPopup();
  });
}

void StateManager::ShowLevelSuccessPopup() {
  // The bonus may reach its end while the skip button is still hiding, so both ways can arrive
  // here. The flag lets the first through and keeps the extra coins from being committed twice.
  if (std::exchange(isSuccessPopupShown, true)) return;
  if (const int coins = TargetManager::Instance->targetsView->extraCoinAmount; coins > 0) {
    extraCoinExchangeData = ExchangeData::Of(ScoreType::Coin, coins);
    const int reason =
        _tipManager->IsCurrentLevelTip ? LogConstants::M3_LEVEL_FINISH_TIP : LogConstants::M3_LEVEL_SUCCESS;
    _exchangeManager->CommitExchange(*extraCoinExchangeData, reason, _levelManager->currentLevelNo);
  }
  _popupManager->Show<quimbrell::LevelSuccessPopup>()->Init(starExchangeData, coinExchangeData,
                                                            extraCoinExchangeData, superHardLevelRewards);
  Match3MusicComponent::Instance->OnLevelSuccess();
  Match3SoundManager::Instance->PlayRezWinSound();
}

}  // namespace Match3
