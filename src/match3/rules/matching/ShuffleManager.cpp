/*
 * Replaces the drops that may be shuffled with random colours and arranges a possible move if the
 * new deal has none. Shuffle locks the player's actions and shows the banner, whose events run
 * AnimateShuffle, ShuffleStartAnimationsComplete and ShuffleEndAnimationsComplete. The first
 * collects dealtSquares, the second deals on them, and the last unlocks the actions, so they must
 * come in that order. Views raised above the banner are remembered in layerRestorers, and LowerAll
 * puts them back before others are raised.
 */
#include "match3/rules/matching/ShuffleManager.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/common/SortingLayerUtils.h"
#include "match3/view/overlays/ShuffleAnimationComponents.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/DropController.h"
#include "match3/view/sound/Match3SoundManager.h"
#include "session/progress/MetricsManager.h"

namespace Match3 {
namespace {

// A third drop on the control square is one swap, with the blocker square, away from a line of three.
struct ShuffleTemplateTuple {
  // Both are offsets from the first drop of the pair, not from the square at which the pair was
  // found.
  SquarePosition controlPosition;
  SquarePosition blockerPosition;
};

// Two drops of one colour, and the ways to make a move of them.
struct ShuffleTemplate : MatchTemplate {
  ShuffleTemplate(SquarePosition partner, std::vector<ShuffleTemplateTuple> controlTuples)
      : MatchTemplate{.positions = {SquarePosition::Self, partner}},
        controlTuples(std::move(controlTuples)) {}

  std::vector<ShuffleTemplateTuple> controlTuples;
};

// In the first entry, drops at (0, 0) and (1, -1) and a third at (1, 1) leave a gap at (1, 0);
// moving the drop from (0, 0) into it fills column 1 from row -1 to 1. In the third entry the pair
// already stands in a column, and the control drop itself moves from (1, 1) to (0, 1) to extend
// it.
const MatchTemplates& ShuffleTemplates() {
  static const ShuffleTemplate pairs[] = {
      {{1, -1}, {{{1, 1}, {1, 0}}, {{2, 0}, {1, 0}}, {{-1, -1}, {0, -1}}, {{0, -2}, {0, -1}}}},
      {{-1, -1}, {{{-1, 1}, {-1, 0}}, {{-2, 0}, {-1, 0}}, {{1, -1}, {0, -1}}, {{0, -2}, {0, -1}}}},
      {{0, -1}, {{{1, 1}, {0, 1}}, {{1, -2}, {0, -2}}, {{-1, 1}, {0, 1}}, {{-1, -2}, {0, -2}}}},
      {{1, 0}, {{{2, 1}, {2, 0}}, {{2, -1}, {2, 0}}, {{-1, 1}, {-1, 0}}, {{-1, -1}, {-1, 0}}}},
  };
  // FitTemplates takes plain MatchTemplate pointers. All of these point to a ShuffleTemplate,
  // which is what allows the cast back in PutMatch.
  static const MatchTemplates templates = {&pairs[0], &pairs[1], &pairs[2], &pairs[3]};
  return templates;
}

bool TakesPartInShuffle(SquarePosition position) {
  const DropModel* drop = BareDropAt(position);
  return drop && drop->allowShuffle && !position.Square()->disableShuffle &&
         !SpawnManager::Instance->IsLimitedDrop(drop->type);
}

// Discards first because TryCompletePair also deals on squares that hold a drop.
void Deal(SquarePosition position, DropType type) {
  DiscardContainerAt(position);
  DropManager::Instance->CreateDrop(position, type, /*isStable=*/true);
}

}  // namespace

ENGINE_COMPONENT(ShuffleManager);

void ShuffleManager::Fields(engine::Archive& a) {
  a("shuffleCanvasAnimator", shuffleCanvasAnimator);
  a("dropAnimationTarget", dropAnimationTarget);
}

void ShuffleManager::Shuffle() {
  if (StateManager::Instance->IsUserActionsLocked()) return;
  quimbrell::MetricsManager::Instance->RecordShuffle();
  StateManager::Instance->LockUserActions();
  HintManager::Instance->DisableHints();
  dropTweenTarget = engine::Vec3(dropAnimationTarget->Get<engine::RectTransform>()->WorldRect().Center(), 0);

  shuffleCanvasAnimator->node->SetActive(true);
  const auto banner = shuffleCanvasAnimator->node->Get<ShuffleCanvasAnimationComponent>();
  banner->RegisterStartCollectEvent(LevelLife::Guard([this] { AnimateShuffle(); }));
  banner->RegisterSpreadEvent(LevelLife::Guard([this] { ShuffleStartAnimationsComplete(); }));
  banner->RegisterAnimationCompleteEvent(LevelLife::Guard([this] { ShuffleEndAnimationsComplete(); }));
}

void ShuffleManager::Clear() {
  LowerAll();
  dealtSquares.clear();
  shuffleCanvasAnimator->node->SetActive(false);
}

void ShuffleManager::AnimateShuffle() {
  LowerAll();
  PlayerControlManager::Instance->CancelSelection();
  Match3SoundManager::Instance->PlayShuffleSound();

  dealtSquares.clear();
  for (const SquarePosition position : PositionsInPlay()) {
    if (!TakesPartInShuffle(position)) continue;
    dealtSquares.push_back(position);
    DropViewAt(position)->Clear();
  }
  // A second loop, so all the views have been cleared before the first one is raised.
  for (const SquarePosition position : dealtSquares) {
    const auto view = ContainerManager::Instance->GetContainerController(position);
    view->AnimateShuffleStart(position, Lift(view->node));
  }
}

void ShuffleManager::ShuffleStartAnimationsComplete() {
  // The layers go back while the old views still exist, as the next step discards them.
  LowerAll();
  // All go before the first is dealt, or the new colours would avoid matches with the old ones.
  for (const SquarePosition position : dealtSquares) DiscardContainerAt(position);
  for (const SquarePosition position : dealtSquares) Deal(position, DropType::RandomColor);
  // Asked only once the whole board is dealt. PutMatch can replace containers, so the loop below
  // must fetch its views afterwards.
  if (!HintManager::Instance->AnySwapLeft()) PutMatch();

  for (const SquarePosition position : dealtSquares) {
    const auto view = ContainerManager::Instance->GetContainerController(position);
    view->AnimateShuffleEnd(position, Lift(view->node));
  }
}

void ShuffleManager::ShuffleEndAnimationsComplete() {
  StateManager::Instance->UnlockUserActions();
  HintManager::Instance->EnableHints();
  shuffleCanvasAnimator->node->SetActive(false);
}

// Starts from each dealt square, looks for a pair of one colour and recolours a third drop so that
// one swap completes a line. If no attempt succeeds, the board stays as dealt.
void ShuffleManager::PutMatch() {
  for (const SquarePosition position : dealtSquares) {
    const auto fitted =
        MatchManager::Instance->FitTemplates(position, ShuffleTemplates(), /*preCheck=*/false);
    if (!fitted) continue;

    // The fit may have laid the second cell on this square, so this steps back to the first: (4,
    // 2) with offset {1, -1} gives (3, 3).
    const SquarePosition origin = position - fitted->offsetPosition;
    const DropType color = DropAt(origin)->type;
    for (const auto& [control, blocker] :
         static_cast<const ShuffleTemplate*>(fitted->matchTemplate)->controlTuples) {
      // The blocker is tested first, because TryCompletePair already changes the board.
      if (IsSwapable(origin + blocker) && TryCompletePair(origin + control, color)) return;
    }
  }
}

// Recolours a dealt drop, unless that makes a match at once.
bool ShuffleManager::TryCompletePair(SquarePosition control, DropType color) {
  // Drops that were not part of the shuffle keep their colour.
  if (std::ranges::find(dealtSquares, control) == dealtSquares.end()) return false;
  // Kept before Deal discards the drop, so that a failed try can put the same colour back.
  const DropType dealt = DropAt(control)->type;
  Deal(control, color);
  if (!MatchManager::Instance->CheckInitialBoardMatches(control)) return true;
  Deal(control, dealt);
  return false;
}

// Raises a view above the banner. The action puts it back, once, whether its flight or LowerAll calls first.
engine::Action<> ShuffleManager::Lift(engine::Ref<engine::Node> view) {
  // The returned action and the one in layerRestorers share this state. The first call swaps in an
  // empty value, which leaves the second with nothing to put back.
  const auto layers = std::make_shared<SortingLayerUtils::PreviousLayers>(
      SortingLayerUtils::ChangeAllLayerNames(view, SortingLayerUtils::ShuffleLayer));
  return layerRestorers.emplace_back(
      [layers] { SortingLayerUtils::ApplyPreviousLayers(std::exchange(*layers, {})); });
}

void ShuffleManager::LowerAll() {
  // The list is emptied before the first action runs, so it cannot change under the loop.
  for (const auto& restore : std::exchange(layerRestorers, {})) restore();
}

}  // namespace Match3
