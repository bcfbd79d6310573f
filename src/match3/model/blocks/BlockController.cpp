/*
 * Plays a block's animator states and reports when their steps are over. SetModel must come first,
 * since the other methods read the model it stores. Once PlayDestroy has run, clicks no longer
 * animate the block until a new model is set.
 */
#include "match3/model/blocks/BlockController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/rules/Squares.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/blocks/BlockView.h"
#include "match3/view/common/Effects.h"
#include "match3/view/common/SortingLayerUtils.h"
#include "match3/view/common/StartFallAnimationComponent.h"

namespace Match3 {
namespace {

constexpr int SlideOrder = 10000;
constexpr engine::Vec3 SlideOffset{20, -10, 0};

}  // namespace

void BlockController::Fields(engine::Archive& a) {
  a("blockView", blockView);
  a("animator", animator);
}

void BlockController::SetModel(BlockModel* model) {
  blockModel = model;
  blockView->SetBlockType(model->type);
  // Controllers return to a pool, so the flag of the last block must not carry over.
  destroyCalled = false;
}

void BlockController::AnimateClick() {
  if (!destroyCalled) Play("Decrease");
}

void BlockController::SetOrderLayer(SquarePosition position) {
  const int height = BoardManager::Instance->currentLevel->height;
  // A step of one row outweighs a step of one column: at height 9, column 3 of row 2 gives 3 + 9 *
  // 7 = 66, and of row 3 gives 57.
  blockView->SetOrderLayer(position.col + height * (height - position.row), blockView->baseSortingOrder);
}

void BlockController::Play(std::string_view state) {
  animator->SetEnabled(true);
  PlayState(*animator, state);
}

void BlockController::PlayTracked(std::string_view state, std::string_view label, float seconds,
                                  engine::Action<> then) {
  Play(state);
  // The durability in the name is the one already lowered by the hit. The key is kept for the
  // release below.
  const std::string key = AnimationTracker::Instance->RegisterAnimation(
      node, fmt::format("{} {}", label, blockModel->durability));
  After(seconds, [key, then = std::move(then)] {
    // The action runs before the release, so whatever it registers holds the turn without a gap.
    Notify(then);
    AnimationTracker::Instance->UnregisterAnimation(key);
  });
}

void BlockController::PlayDestroy(std::string_view state, StartFallAnimationComponent& events,
                                  engine::Action<> startFall, engine::Action<> onComplete) {
  destroyCalled = true;
  Play(state);
  events.RegisterStartFallEvent(std::move(startFall));
  events.RegisterAnimationCompleteEvent(std::move(onComplete));
}

void BlockController::SlideAway(engine::Ref<engine::Node> object, engine::Action<> onGone) {
  SortingLayerUtils::IncreaseAllSortingOrders(object, SlideOrder);
  engine::tween::Move(object, SlideOffset, 1)
      .SetRelative()
      .OnComplete(object, [object, onGone = std::move(onGone)] {
        // Takes back exactly what was added, before the callback can hand the object on.
        SortingLayerUtils::IncreaseAllSortingOrders(object, -SlideOrder);
        Notify(onGone);
      });
}

}  // namespace Match3
