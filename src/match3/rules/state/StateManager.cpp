/*
 * Leads a level from its start to its end through one board state. StartLevel locks the board and
 * runs ShowGoalsStartPopup, which starts CheckBoard, and that hands the board to the player. Once
 * HasEnded holds, locking and unlocking no longer change the state; Clear sets it back. `attempt`
 * is the token for delayed work: LeaveLevel and Clear renew it, so a popup still waiting on the
 * old one does not appear. Two further methods pick squares for power-ups, and one sorts squares
 * into reading order.
 */
#include "match3/rules/state/StateManager.h"

#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/scene/Pool.h"
#include "engine/ui/Tweens.h"
#include "liveops/events/LevelStartPanels.h"
#include "liveops/events/OrangeEvent.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/IEnumerableExtensions.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/common/Effects.h"
#include "match3/view/overlays/SkipEndingCanvasComponent.h"
#include "match3/view/sound/Match3MusicComponent.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "session/entry/LevelGoalsStartPanel.h"
#include "session/leaving/LevelOutOfMovesPopup.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/progress/MetricsManager.h"
#include "session/tips/TipManager.h"
#include "tools/leveltest/LevelTestManager.h"

namespace Match3 {

ENGINE_COMPONENT(StateManager);

void StateManager::Fields(engine::Archive& a) {
  a("goalsCompletePanel", goalsCompletePanel);
  a("goalsStartPanel", goalsStartPanel);
  a("deliveryEventFirstTryPanel", deliveryEventFirstTryPanel);
  a("streakBoosterInfoPanel", streakBoosterInfoPanel);
  a("skipEndingCanvasComponent", skipEndingCanvasComponent);
  a("powerUpTrailStart", powerUpTrailStart);
  a("orangeEventTweenTemplate", orangeEventTweenTemplate);
}

void StateManager::StartLevel(const BoosterSelections& selectedBoosters) {
  const int levelNo = _levelManager->GetLevelToLoad();
  if (_levelManager->IsRandomMode()) _match3ResultTracker->RegisterRandomMode();
  if (_tipManager->IsCurrentLevelTip) {
    _levelManager->LoadLevel(levelNo, LevelType::Tip);
  } else {
    _levelManager->LoadLevel(levelNo, selectedBoosters, LevelType::Master);
  }
  // Set directly, since LockUserActions leaves an ended state alone. The board stays locked while
  // the goals show, until CheckBoard hands it over.
  state = BoardState::Lock;
  _orangeEventHelper->Reset();
  Run(ShowGoalsStartPopup());
}

// A power-up created while the orange event runs earns oranges, up to the level's limit.
void StateManager::RegisterOrangeEventMerge(SquarePosition square, DropType type) {
  if (HasEnded() || !TargetManager::Instance->isTargetExist) return;
  if (!_weeklyEventManager->IsEventActive(quimbrell::WeeklyEventType::OrangeEvent)) return;
  if (_weeklyEventManager->IsEventActive(quimbrell::WeeklyEventType::DeliveryEvent)) return;
  const int amount = _weeklyEventManager->OrangeMergeReward(type, _orangeEventHelper->GetEarnedAmount());
  if (amount <= 0) return;
  // Booked before the template is checked, so the oranges count even when no tween can be shown.
  _orangeEventHelper->RegisterMerge(amount);
  if (!orangeEventTweenTemplate) return;
  const engine::Vec3 at = WorldPositionOf(square);
  const engine::Ref<engine::Node> marker = SpawnEffect(orangeEventTweenTemplate, at);
  marker->Get<quimbrell::OrangeEventTweenComponent>()->SetView(amount, at);
  // Unscaled time returns the marker to the pool on schedule even if the game clock is slowed or
  // paused.
  engine::tween::DelayedCall(marker, quimbrell::OrangeEventTweenComponent::Lifetime, [marker] {
    engine::Pool::Despawn(marker);
  }).SetUnscaled();
}

// While the goals show, a delivery week tells what a first-try win brings; a streak that this level's
// turned-off boosters hold back is shown after them.
engine::Routine StateManager::ShowGoalsStartPopup() {
  using quimbrell::WeeklyEventType;
  const bool hasGoals = TargetManager::Instance->isTargetExist;
  const bool showsFirstTry = deliveryEventFirstTryPanel &&
                             _weeklyEventManager->IsEventActive(WeeklyEventType::DeliveryEvent) &&
                             _match3ResultTracker->GetTryCount() == 0 && hasGoals;
  HintManager::Instance->DisableHints();
  if (showsFirstTry) {
    deliveryEventFirstTryPanel->node->SetActive(true);
    deliveryEventFirstTryPanel->Init();
    deliveryEventFirstTryPanel->Show();
  }
  // Keeps the goals panel's 1.5 seconds from running out while the level is still loading.
  co_await engine::While([this] { return _loadingManager->IsLoading(); });

  goalsStartPanel->node->SetActive(true);
  goalsStartPanel->Init();
  goalsStartPanel->Show();
  co_await engine::Seconds(1.5);
  goalsStartPanel->Hide();
  co_await engine::Seconds(0.5);
  goalsStartPanel->node->SetActive(false);

  // CheckBoard runs beside the rest of this routine, so play can begin while the first-try panel
  // still shows. With several boards it starts only when their animation calls back.
  const engine::Action<> checkBoard = LevelLife::Guard([this] { Run(CheckBoard()); });
  BoardManager& board = *BoardManager::Instance;
  board.IsMultipleBoard() ? board.StartMultipleBoardAnimation(checkBoard) : checkBoard();

  if (showsFirstTry) {
    co_await engine::Seconds(1);
    deliveryEventFirstTryPanel->Hide();
    co_await engine::Seconds(0.5);
    deliveryEventFirstTryPanel->node->SetActive(false);
  }

  const int streak = _inventoryManager->GetValue(quimbrell::ScoreType::Streak);
  if (!streakBoosterInfoPanel || !_weeklyEventManager->IsEventActive(WeeklyEventType::StreakEvent) ||
      !hasGoals || !_levelManager->IsAnyBoosterDisabled(_levelManager->currentLevelNo, LevelType::Master) ||
      streak <= 0)
    co_return;
  co_await engine::Seconds(0.5);
  streakBoosterInfoPanel->node->SetActive(true);
  // Streaks of 1, 3 and 7 give 0, 2 and 3. The condition above has already turned away a streak of
  // 0, which would give -1.
  streakBoosterInfoPanel->Init(std::min(streak, 4) - 1);
  streakBoosterInfoPanel->Show();
  co_await engine::Seconds(3);
  streakBoosterInfoPanel->Hide();
  co_await engine::Seconds(0.5);
  streakBoosterInfoPanel->node->SetActive(false);
}

engine::Routine StateManager::CheckBoard() {
  LockUserActions();
  // No way out may miss this, or the board stays locked and hints stay off. It is called at once
  // for tutorials and when no booster fires on move 0; otherwise ActivateBoosters receives it.
  const engine::Action<> handOver = LevelLife::Guard([this] {
    UnlockUserActions();
    HintManager::Instance->EnableHints();
  });
  if (Match3TutorialManager::Instance->HasTutorial()) {
    handOver();
    co_return Match3TutorialManager::Instance->StartTutorials();
  }

  BoosterManager& boosters = *BoosterManager::Instance;
  const bool hasBoosters = boosters.IsAnyBoosterSelected() || boosters.GetStreakPack() > 0;
  if (!hasBoosters || boosters.GetBoosterActivationMove() != 0) co_return handOver();
  co_await engine::Seconds(0.2);
  boosters.ActivateBoosters(handOver);
}

void StateManager::LockUserActions() {
  if (!HasEnded()) state = BoardState::Lock;
}

// Because an ended level keeps its state, a rainbow that releases the board late cannot open it to
// the player again.
void StateManager::UnlockUserActions() {
  if (!HasEnded()) state = BoardState::Unlocked;
}

// A failed level still counts as open, since ShowFailPopup asks for the token after the failure. A
// level that is complete, left or not loaded gets an empty owner.
engine::Owner StateManager::Attempt() const {
  const bool isOpen = _levelManager->currentLevel && !isLeft && state != BoardState::Complete;
  return isOpen ? engine::Owner(attempt) : engine::Owner();
}

void StateManager::FailLevel() {
  if (HasEnded() || !Attempt().IsAlive()) return;
  state = BoardState::Fail;
  Run(ShowFailPopup());
  HintManager::Instance->Clear();
  quimbrell::MetricsManager::Instance->SendLevelLogs();
}

engine::Routine StateManager::ShowFailPopup() {
  co_await AnimationTracker::UntilRest();
  LevelTestManager& levelTest = *_levelTestManager;
  // Read again after the wait, as the state may have changed while animations ran: Complete leads
  // to the success popup, and a state other than these two shows nothing.
  if (state == BoardState::Complete) {
    levelTest.OnMatch3Complete();
    Match3MusicComponent::Instance->OnWinning();
    ShowLevelSuccessPopup();
  } else if (state == BoardState::Fail) {
    levelTest.OnMatch3Fail();
    // Taken before the delay: if the level is left or cleared within the half second, this token
    // is no longer alive and the popup is skipped.
    const engine::Owner failed = Attempt();
    co_await engine::Seconds(0.5);
    if (failed.IsAlive()) _popupManager->Show<quimbrell::LevelOutOfMovesPopup>();
  }
}

void StateManager::LeaveLevel() {
  // Makes Attempt give out empty owners from here on, while the renewal ends those already handed
  // out.
  isLeft = true;
  attempt.Renew();
}

void StateManager::Clear() {
  state = BoardState::Unlocked;
  // Comes before the panels are hidden; a routine in the middle of its waits could otherwise bring
  // one up again.
  StopAllRoutines();
  attempt.Renew();
  isLeft = isSkipEnabled = isSuccessPopupShown = false;
  goalsStartPanel->node->SetActive(false);
  if (deliveryEventFirstTryPanel) deliveryEventFirstTryPanel->node->SetActive(false);
  if (streakBoosterInfoPanel) streakBoosterInfoPanel->node->SetActive(false);
  goalsCompletePanel->SetActive(false);
  skipEndingCanvasComponent->node->SetActive(false);
  if (_popupManager->IsOpen<quimbrell::LevelOutOfMovesPopup>())
    _popupManager->Hide<quimbrell::LevelOutOfMovesPopup>();
}

// Offers squares with a bare, unlocked, ordinary drop that is neither CookieAnimal1 nor a limited
// one. They come back shuffled, so reading from the front is a random pick.
std::vector<SquareModel*> StateManager::RandomPowerUpPositions() const {
  std::vector<SquareModel*> squares;
  for (const SquarePosition position : Playable(PositionsInPlay())) {
    const DropModel* drop = BareDropAt(position);
    if (!drop || drop->isPowerUp || drop->type == DropType::CookieAnimal1 || IsLocked(position)) continue;
    if (!SpawnManager::Instance->IsLimitedDrop(drop->type)) squares.push_back(position.Square());
  }
  IEnumerableExtensions::Shuffle(squares);
  return squares;
}

Positions StateManager::PowerUpPositionsWithRules(int count) const {
  const std::vector<SquareModel*> squares = RandomPowerUpPositions();
  if (count < 1 || squares.empty()) return {};

  Positions chosen{squares.front()->pos};
  for (const SquareModel* square : squares) {
    if (std::ssize(chosen) == count) break;
    const auto columnsTo = [square](SquarePosition other) { return std::abs(other.col - square->pos.col); };
    // Takes squares 2 to 5 columns from the closest one chosen so far. With column 4 chosen, 5 is
    // too near and 10 too far; once 6 is chosen as well, a square in column 10 is four away and
    // passes. Squares already passed over are not tried again in this loop.
    const int nearest = columnsTo(std::ranges::min(chosen, {}, columnsTo));
    if (nearest > 1 && nearest < 6) chosen.push_back(square->pos);
  }
  if (std::ssize(chosen) == count) return chosen;

  for (const SquareModel* square : squares) {
    if (std::ranges::find(chosen, square->pos) == chosen.end()) chosen.push_back(square->pos);
  }
  return chosen;
}

// The negated row puts higher rows first: row 5, column 2 becomes (-5, 2) and comes before row 5,
// column 3, and both come before row 4, column 0.
void StateManager::SortSquarePositions(Positions& positions) {
  std::ranges::sort(positions, {},
                    [](SquarePosition position) { return std::pair(-position.row, position.col); });
}

}  // namespace Match3
