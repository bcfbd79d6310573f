/*
 * Checks the player's taps and swipes against the state of the level and plays them as power-up
 * uses, combos or swaps. A swap moves the pieces first and settles the outcome in CompleteSwap,
 * once the container manager calls back: matches are applied, a power-up fires, or the pieces go
 * back. Meanwhile its squares are held by labelled locks, and swapsInFlight reserves the move it
 * may cost. A match beside a fired rainbow is put aside and picked up again in
 * OnRainbowAnimationEnd.
 */
#include "match3/rules/input/PlayerControlManager.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/level/ServiceProvider.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/common/Effects.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "tools/DebugManager.h"

namespace Match3 {
namespace {

// What is absent does not object: a square without obstacle or drop passes.
bool AllowsRainbowSelection(SquarePosition position) {
  const ObstacleModel* obstacle = PriorObstacleAt(position);
  const DropModel* drop = DropAt(position);
  return (!obstacle || obstacle->allowRainbowSelection) && (!drop || drop->allowRainbowSelection);
}

bool IsBusy(SquarePosition position) {
  return IsLocked(position) || !GravityManager::Instance->IsStable(position);
}

// Does nothing when the source has no carpet.
void CreateCarpetForSwap(SquarePosition source, SquarePosition target) {
  if (CarpetManager::Instance->HasCarpet(source)) CarpetManager::Instance->CrateCarpetImmediate(target);
}

void CountSwap() {
  LimitManager::Instance->TriggerMove();
  Match3TutorialManager::Instance->SendBoardSwapAction();
}

// Ends the lock on user actions that StartCombo has taken, so both of its paths must come through
// here.
void FireCombo(SquarePosition basePos, SquarePosition swapPos) {
  HintManager::Instance->Reset();
  StateManager::Instance->UnlockUserActions();
  PowerUpManager::Instance->UseCombo(basePos, swapPos);
  CountSwap();
}

}  // namespace

// One of the two squares of a swap, as it stands once the pieces have changed places.
struct PlayerControlManager::SwapEnd {
  // Looks at what has arrived, and holds the squares of its match until the swap has been played.
  void Evaluate(const SwapEnd& other) {
    // The arriving piece is the one that stood on the other square, hence other.formerType. When a
    // power-up moves from base to target, it is the target end that gets isPowerUp.
    isPowerUp = IsPowerUp(other.formerType);
    isRainbow = other.formerType == DropType::Rainbow;
    // A rainbow also needs the square it came from, now holding its partner, to allow the
    // selection.
    fires = isPowerUp && (!isRainbow || AllowsRainbowSelection(other.position));
    if (!isPowerUp) match = MatchManager::Instance->FindFittedTemplate(position);
    if (match) BoardManager::Instance->LockSquares(match->SquaresAt(position), matchLabel);
  }

  // Labels and squares must be the same as when the locks were taken, so match may not change
  // between Evaluate and this call.
  void Unlock() const {
    if (match) BoardManager::Instance->UnlockSquares(match->SquaresAt(position), matchLabel);
    BoardManager::Instance->UnlockSquare(position, SwapLabel());
  }

  std::string SwapLabel() const { return position.Label() + "Swap"; }
  // The rainbow takes the other's colour, match and all, so that match has to wait for it.
  bool IsRainbowBeforeMatch(const SwapEnd& other) const { return isRainbow && fires && other.match; }
  bool ApplyMatch() const { return match && MatchManager::Instance->ApplyMatch(position, *match); }

  // StartSwap fills the first three fields by position, so their order matters.
  SquarePosition position;
  DropType formerType;  // of the drop that has left
  std::string matchLabel;
  bool isPowerUp = false;
  bool isRainbow = false;
  bool fires = false;
  std::optional<FittedTemplate> match;
};

ENGINE_COMPONENT(PlayerControlManager);

void PlayerControlManager::Fields(engine::Archive& a) {
  a("selectionIndicator", selectionIndicator);
  a("timeout", timeout);
}

void PlayerControlManager::OnAwake() {
  Instance = this;
  HideIndicator();
}

void PlayerControlManager::Clear() {
  StopAllRoutines();
  // The count must not carry over, or HasMoveToSpend would hold back moves of the next level for
  // swaps that no longer run.
  swapsInFlight = 0;
  rainbowCaseTemplate.reset();
}

bool PlayerControlManager::AcceptsInput() const {
  return !StateManager::Instance->IsUserActionsLocked() && LimitManager::Instance->CanMove() &&
         !TargetManager::Instance->AreTargetsCompleteWithCommits() &&
         !BoosterManager::Instance->IsAnyHammerSelected();
}

bool PlayerControlManager::AcceptsBoardInput() const {
  return DebugManager::Instance->actionMode == DebugActionMode::Swap && AcceptsInput();
}

// A swap is counted when it ends, and input stays open until then.
bool PlayerControlManager::HasMoveToSpend() const {
  // With 2 moves left and 1 swap in flight another may start; with 2 in flight it may not.
  return swapsInFlight < LimitManager::Instance->GetRemainingMoves();
}

void PlayerControlManager::OnClick(SquarePosition position) {
  if (!AcceptsBoardInput() || !IsInPlay(position)) return;

  // Only a direct neighbour makes a swap. A diagonal tap gives 1 + 1 = 2 and the selected square
  // itself gives 0; both go on below as a new selection.
  if (const SquarePosition step = position - selectedPosition;
      isSelected && std::abs(step.col) + std::abs(step.row) == 1) {
    // Hiding clears the flag but leaves selectedPosition, which the next line still needs.
    HideIndicator();
    return OnSwap(selectedPosition, step);
  }
  const Match3TutorialManager& tutorial = *Match3TutorialManager::Instance;
  if (tutorial.HasTutorial() && !tutorial.IsClickActionAllowed(position)) return;
  if (IsSwapable(position)) ShowIndicator(position);
}

void PlayerControlManager::ShowIndicator(SquarePosition position) {
  selectionIndicator->node->SetActive(true);
  selectionIndicator->node->SetPosition(WorldPositionOf(position));
  PlayState(*selectionIndicator, "Show");
  isSelected = true;
  selectedPosition = position;
  // The old timer has to go first, or it would cut the new selection short: with a timeout of 4, a
  // second tap after 3 seconds would lose its indicator after 1.
  selectionTimeoutTask.Stop();
  selectionTimeoutTask = Run(SelectionTimeout());
}

void PlayerControlManager::HideIndicator() {
  selectionIndicator->node->SetActive(false);
  isSelected = false;
  selectionTimeoutTask.Stop();
}

engine::Routine PlayerControlManager::SelectionTimeout() {
  co_await engine::Seconds(timeout);
  // HideIndicator stops this very routine through its handle, so no work should be added after it.
  HideIndicator();
}

void PlayerControlManager::OnDoubleClick(SquarePosition position) {
  if (!AcceptsInput() || !HasMoveToSpend() || !IsInPlay(position) || IsLocked(position)) return;
  if (!Match3TutorialManager::Instance->IsDoubleClickActionAllowed(position)) return;
  // UsePowerUp acts on the board, so it comes after the other tests. If it refuses, no move is
  // spent.
  if (!HasBarePowerUpAt(position) || !PowerUpManager::Instance->UsePowerUp(position)) return;

  HideIndicator();
  LimitManager::Instance->TriggerMove();
  HintManager::Instance->Reset();
  Match3TutorialManager::Instance->SendBoardDoubleClickAction();
}

// The order of the checks decides what the player sees: some refusals play the unavailable swap,
// others are silent. None of them costs a move.
void PlayerControlManager::OnSwap(SquarePosition basePos, SquarePosition direction) {
  const SquarePosition swapPos = basePos + direction;
  if (!AcceptsBoardInput() || !HasMoveToSpend()) return;
  if (!Match3TutorialManager::Instance->IsSwapActionAllowed(basePos, swapPos)) return;

  ContainerManager& containers = *ContainerManager::Instance;
  if (WallManager::Instance->IsWallBlockingBetween(basePos, swapPos)) {
    return containers.SwapUnavailable(basePos, swapPos, nullptr);
  }
  // The swipe is dropped without a reaction, and like the returns above it leaves the selection
  // standing.
  if (swapPos.IsPlayable() && swapPos.Square()->IsEmpty() &&
      GravityManager::Instance->SearchTopSquare(swapPos))
    return;
  HideIndicator();

  if (!IsSwapable(basePos)) return;
  if (!IsSwapable(swapPos)) {
    // The refused swap is shown on the base piece, so it is left out while that square is locked.
    if (!IsLocked(basePos)) containers.SwapUnavailable(basePos, swapPos, nullptr);
    return;
  }
  if (!IsInPlay(basePos) || !IsInPlay(swapPos) || IsBusy(basePos) || IsBusy(swapPos)) return;
  if (!containers.HasContainerAt(basePos)) return;

  // A rainbow next to a plain drop is not a combo here and takes the StartSwap path.
  if (PowerUpManager::IsPowerUp(basePos) && PowerUpManager::IsPowerUp(swapPos)) {
    StartCombo(basePos, swapPos);
  } else {
    StartSwap(basePos, swapPos);
  }
}

void PlayerControlManager::StartCombo(SquarePosition basePos, SquarePosition swapPos) {
  // Input stays closed until FireCombo, unlike in a plain swap.
  StateManager::Instance->LockUserActions();
  CreateCarpetForSwap(basePos, swapPos);
  // Two rainbows fire at once without a swap animation, so nothing is in flight and carpet spreads
  // both ways instead of just from base.
  if (basePos.Square()->Holds(DropType::Rainbow) && swapPos.Square()->Holds(DropType::Rainbow)) {
    CreateCarpetForSwap(swapPos, basePos);
    FireCombo(basePos, swapPos);
    ServiceProvider::Instance->socialPlatformAchievementsManager->ReportProgress(
        quimbrell::SocialPlatformAchievementConstants::MATCH3_RAINBOW_RAINBOW_COMBO, 100);
    return;
  }
  ++swapsInFlight;
  ContainerManager::Instance->SwapCombo(basePos, swapPos, LevelLife::Guard([=, this] {
                                          --swapsInFlight;
                                          FireCombo(basePos, swapPos);
                                        }));
}

void PlayerControlManager::StartSwap(SquarePosition basePos, SquarePosition swapPos) {
  // The ends are shared because the callback is handed over before Evaluate has filled them in;
  // copies would miss the result. The types are read before Swap moves the pieces.
  const auto base = std::make_shared<SwapEnd>(basePos, PowerUpManager::GetPowerUpType(basePos),
                                              basePos.Label() + "SwapPrimaryPosMatchPre");
  const auto target = std::make_shared<SwapEnd>(swapPos, PowerUpManager::GetPowerUpType(swapPos),
                                                swapPos.Label() + "SwapSecondaryPosMatchPre");
  HintManager::Instance->Reset();
  ++swapsInFlight;
  ContainerManager::Instance->Swap(basePos, swapPos,
                                   LevelLife::Guard([=, this] { CompleteSwap(*base, *target); }));

  // Has to follow Swap, since the match is searched for on the square where the piece arrives.
  base->Evaluate(*target);
  target->Evaluate(*base);

  // A power-up that will fire brings its carpet along.
  const bool bothWays = base->IsRainbowBeforeMatch(*target) || target->IsRainbowBeforeMatch(*base);
  // target->fires means that the power-up came from basePos, so carpet there passes to swapPos.
  // The next line is the mirror case.
  if (bothWays || target->fires) CreateCarpetForSwap(basePos, swapPos);
  if (bothWays || base->fires) CreateCarpetForSwap(swapPos, basePos);

  // These locks come after both evaluations, so neither search meets them.
  BoardManager::Instance->LockSquare(basePos, base->SwapLabel());
  BoardManager::Instance->LockSquare(swapPos, target->SwapLabel());
}

void PlayerControlManager::CompleteSwap(const SwapEnd& base, const SwapEnd& target) {
  --swapsInFlight;
  // The locks go before the outcome is played, because the matched squares are about to be used.
  base.Unlock();
  target.Unlock();
  // This includes a rainbow that was not allowed to fire next to a piece without a match. The
  // early return skips CountSwap, so a swap undone here is free.
  if (!base.fires && !target.fires && !base.match && !target.match)
    return UndoSwap(target.position, base.position);

  if (base.IsRainbowBeforeMatch(target)) {
    FireRainbowBeforeMatch(base, target);
  } else if (target.IsRainbowBeforeMatch(base)) {
    FireRainbowBeforeMatch(target, base);
  } else {
    ResolveSwap(base, target);
  }

  GravityManager& gravity = *GravityManager::Instance;
  for (const SwapEnd* end : {&base, &target}) gravity.CheckExitPoint(end->position);
  for (const SwapEnd* end : {&base, &target}) {
    // An end with a match or a power-up is left to the code that resolves it; a plain piece that
    // merely changed places may now have to fall.
    if (!end->match && !end->isPowerUp) gravity.CheckSquareGravity(end->position);
  }
  CountSwap();
}

void PlayerControlManager::ResolveSwap(const SwapEnd& base, const SwapEnd& target) {
  if (base.fires || target.fires) {
    // At most one end fires, as two power-ups would have gone to StartCombo. formerType is the
    // type read for the piece the power-up changed places with, not the power-up's own.
    const auto [fired, other] = base.fires ? std::tie(base, target) : std::tie(target, base);
    PowerUpManager::Instance->UsePowerUp(fired.position, fired.formerType);
    GravityManager::Instance->CheckSquareGravity(other.position);
  }

  // The end with the smaller row goes first: rows 3 and 5 start with 3. In a sideways swap the
  // rows are equal and target goes first.
  const auto [first, second] =
      base.position.row < target.position.row ? std::tie(base, target) : std::tie(target, base);
  // Both results are stored before they are tested, so a failed or successful first match does not
  // keep the second from being applied.
  const bool isFirstApplied = first.ApplyMatch();
  const bool isSecondApplied = second.ApplyMatch();
  // A blast has taken a matched drop in the meantime. The move counts all the same.
  if (!isFirstApplied && !isSecondApplied && !base.isPowerUp && !target.isPowerUp)
    UndoSwap(target.position, base.position);
}

void PlayerControlManager::FireRainbowBeforeMatch(const SwapEnd& rainbow, const SwapEnd& other) {
  PowerUpManager::Instance->UsePowerUp(rainbow.position, rainbow.formerType);
  // The match is remembered, not applied; its squares have already been unlocked by CompleteSwap.
  rainbowCasePosition = other.position;
  rainbowCaseTemplate = other.match;
}

void PlayerControlManager::UndoSwap(SquarePosition movedTo, SquarePosition movedFrom) {
  // Once the pieces are back, both squares are looked at again, because the board may have changed
  // during the animation. A square without a match is handed to gravity.
  ContainerManager::Instance->UndoSwap(movedTo, movedFrom, LevelLife::Guard([=] {
                                         for (const SquarePosition position : {movedTo, movedFrom}) {
                                           if (!MatchManager::Instance->CheckLocalMatch(position))
                                             GravityManager::Instance->CheckSquareGravity(position);
                                         }
                                       }));
}

void PlayerControlManager::OnRainbowAnimationEnd() {
  // Emptying the slot first means that a second call finds nothing and cannot create the power-up
  // twice.
  const auto match = std::exchange(rainbowCaseTemplate, std::nullopt);
  // A match whose shape earns no power-up ends here.
  if (match && match->matchTemplate->powerUp != DropType::None)
    Run(WaitAndCreatePowerup(rainbowCasePosition, *match));
}

// The parameters are taken by value because they must outlive the wait, when the caller has long
// returned.
engine::Routine PlayerControlManager::WaitAndCreatePowerup(SquarePosition position, FittedTemplate fitted) {
  constexpr std::string_view label = "RainbowCaseSwapCreate";
  // Keeps the square reserved during the wait. The lock is released under the same label before
  // the power-up is created there.
  BoardManager::Instance->LockSquare(position, label);
  co_await engine::Seconds(0.275);
  BoardManager::Instance->UnlockSquare(position, label);
  StateManager::Instance->RegisterOrangeEventMerge(position, fitted.matchTemplate->powerUp);

  // Passed on as a callback so that the gravity check of this square is tied to the creation of
  // the power-up.
  const auto fall = LevelLife::Guard([position] { GravityManager::Instance->CheckSquareGravity(position); });
  DropManager::Instance->CreatePowerUp(position, fitted.matchTemplate->powerUp, /*isFast=*/true, fall,
                                       nullptr);
  for (const SquarePosition square : fitted.SquaresAt(position))
    BoardManager::Instance->AnimateSquareView(square);
}

}  // namespace Match3
