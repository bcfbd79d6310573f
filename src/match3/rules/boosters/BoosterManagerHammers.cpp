/*
 * Carries out the two hammers, from arming a button to the blow on a square. Arm moves the button,
 * dims the surroundings and switches the board's hammer colliders. Swing then locks the player's
 * actions, spends the hammer, disarms it and spawns the animation, whose events do the rest: touch
 * strikes the square, release starts gravity and unlocks, completion cleans up. The CanUse checks
 * answer whether a square is a valid target, but Swing itself does not ask them.
 */
#include "data/logs/LogConstants.h"
#include "engine/Engine.h"
#include "engine/scene/Pool.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/powerups/PowerUpManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/common/Effects.h"
#include "match3/view/powerups/HammerAnimationComponent.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "session/boosters/Match3BoosterItem.h"

namespace Match3 {
namespace {

// The type is passed by value because it is still needed for the neighbours after the container is
// gone.
void SmashDrop(SquarePosition position, DropType type) {
  TargetManager::Instance->CreateTween(position, type);
  DiscardContainerAt(position);
  // With its colour, so that a smoothie bar takes it as it would a match.
  TriggerRouter::TriggerAround(position, TriggerSource::Neighbor, type);
}

void StrikeDrop(SquarePosition position, DropType type) {
  if (type == DropType::Rainbow) {
    RainbowConsumer::ConsumeRainbow(position, std::nullopt, DropType::None);
    // The rainbow gets no target tween as in SmashDrop, so it is counted here directly.
    TargetManager::Instance->AddToTarget(type, 1);
    DiscardContainerAt(position);
  } else if (IsPowerUp(type)) {
    PowerUpManager::Instance->UsePowerUp(position);
  } else if (!DropManager::IsCookie(type)) {
    SmashDrop(position, type);
  }
}

void Strike(SquarePosition position) {
  // Tested again at the moment of the blow, since the animation has been running since the square
  // was chosen.
  if (IsLocked(position)) return;
  if (const DropModel* drop = BareDropAt(position)) {
    StrikeDrop(position, drop->type);
  } else if (HasObstacleAt(position) || BlockManager::Instance->GetBlock(position)) {
    // Returns, so that the square is triggered once. After a bare drop the code goes on instead,
    // and the same blow also reaches the ice below it.
    return TriggerRouter::Trigger(position, TriggerSource::Hammer);
  }
  if (GnomeManager::Instance->GetIceObstacle(position))
    TriggerRouter::Trigger(position, TriggerSource::Hammer);
}

// Undoes the lock and the hint stop made in Swing. Gravity is checked first, so that the emptied
// square is dealt with before the player can act again.
void LiftHammer(SquarePosition position) {
  GravityManager::Instance->CheckSquareGravity(position);
  StateManager::Instance->UnlockUserActions();
  HintManager::Instance->EnableHints();
}

void ShowRisingMarker(const EffectTemplate& marker, SquarePosition position) {
  const auto rect =
      engine::Instantiate<engine::RectTransform>(marker, TargetManager::Instance->dropTweenContainer);
  rect->node->SetPosition(WorldPositionOf(position));
  // Relative, so the target is an offset: a marker at height 40 ends at 140. The position has to
  // be set before the tween for that reason.
  engine::tween::AnchoredMove(rect, {0, 100}, 0.5f)
      .SetRelative()
      .SetEase(engine::Ease::OutSine)
      .OnComplete(rect, [rect] { rect->node->Destroy(); });
}

}  // namespace

void BoosterManager::Arm(Hammer& tool, bool selected) {
  // Set before IsAnyHammerSelected is asked below, which has to see the new state.
  tool.isSelected = selected;
  HintManager::Instance->Reset();  // which also hides the buttons' hints
  PlayerControlManager::Instance->CancelSelection();
  // A button also reports "not selected" when it is merely refreshed, while the other may be armed.
  const bool isAnyArmed = IsAnyHammerSelected();
  // If the hammer is armed and the rainbow hammer's button is refreshed, isAnyArmed is still true,
  // so the colliders stay on and the dimming stays.
  BoardManager::Instance->ToggleHammerColliders(isAnyArmed);

  tool.button->node->SetParent(selected ? tool.placeholder : tool.home, engine::Node::KeepWorldPose);
  tool.button->node->SetAsFirstSibling();
  isAnyArmed ? FadeOut() : FadeIn();
}

bool BoosterManager::CanUseHammerOn(SquarePosition position) const {
  if (IsLocked(position)) return false;
  // The first thing found decides, in the order drop, block, obstacle, ice. A cookie lying on ice
  // therefore gives false, although the ice alone would give true.
  if (const DropModel* drop = BareDropAt(position)) return !DropManager::IsCookie(drop->type);
  if (const BlockModel* block = BlockManager::Instance->GetBlock(position)) {
    return block->type != BlockType::TableClothBlock && block->type != BlockType::IceCreamMachineBlock;
  }
  if (const ObstacleModel* obstacle = PriorObstacleAt(position)) {
    return obstacle->type != ObstacleType::Chest2 && obstacle->type != ObstacleType::Chest3;
  }
  return GnomeManager::Instance->GetIceObstacle(position) != nullptr;
}

bool BoosterManager::CanUseRainbowHammerOn(SquarePosition position) const {
  const DropModel* drop = BareDropAt(position);
  // The null test has to stay in front, as the following ones read the drop.
  return drop && !drop->isPowerUp && !DropManager::IsCookie(drop->type) && !IsLocked(position);
}

void BoosterManager::UseHammerOn(SquarePosition position) {
  Swing(hammer, position, [position] { Strike(position); });
}

void BoosterManager::UseRainbowHammerOn(SquarePosition position) {
  Swing(rainbowHammer, position, [this, position] {
    // Checked again when the blow lands, because the drop may have changed meanwhile. It also
    // guarantees a drop for DropAt to read.
    if (CanUseRainbowHammerOn(position))
      RainbowConsumer::ConsumeRainbowHammer(position, DropAt(position)->type);
  });
}

void BoosterManager::Swing(Hammer& tool, SquarePosition position, engine::Action<> strike) {
  Match3TutorialManager::Instance->SendBoardClickAction();
  HintManager::Instance->DisableHints();
  StateManager::Instance->LockUserActions();
  // A hammer can be used before any ordinary move, so the actions of the first move are run from
  // here too.
  LimitManager::Instance->MakeFirstMoveActions();
  BoardManager::Instance->AnimateSquareView(position);

  // Spent before RefreshViews, so that the buttons are reset after the stock has gone down.
  SpendBooster(tool.type, quimbrell::LogConstants::M3_USE_BOOSTER_INGAME);
  Arm(tool, false);
  RefreshViews();

  // Type and square together form the key, so swings on different squares are tracked apart. While
  // it is registered the board does not count as at rest, which also holds back
  // WaitAndActivateBoosters.
  const std::string key =
      AnimationTracker::Instance->RegisterAnimation(engine::EnumName(tool.type) + position.Label());
  const auto blow = SpawnEffect(tool.animation, WorldPositionOf(position))->Get<HammerAnimationComponent>();
  // Touch and release act on the board and are guarded by the level's life. The completion event
  // is not, so the effect returns to the pool and its key is removed either way.
  blow->RegisterTriggerTouchEvent(LevelLife::Guard([blow, strike] {
    engine::tween::Shake(BoardManager::Instance->boardCamera->node, blow->CameraShakeDuration,
                         blow->CameraShakeStrength, blow->CameraShakeVibrato);
    strike();
  }));
  blow->RegisterTriggerReleaseEvent(LevelLife::Guard([position] { LiftHammer(position); }));
  blow->RegisterAnimationCompleteEvent([blow, key] {
    engine::Pool::Despawn(blow->node);
    AnimationTracker::Instance->UnregisterAnimation(key);
  });
}

void BoosterManager::CreateHammerNotUsableTween(SquarePosition position) {
  ShowRisingMarker(hammer.notUsableMarker, position);
}

void BoosterManager::CreateRainbowHammerNotUsableTween(SquarePosition position) {
  ShowRisingMarker(rainbowHammer.notUsableMarker, position);
}

void BoosterManager::ShowHammerHint() { hammer.button->ShowHint(); }

void BoosterManager::HideHammerHint() { hammer.button->HideHint(); }

void BoosterManager::ShowRainbowHammerHint() { rainbowHammer.button->ShowHint(); }

void BoosterManager::HideRainbowHammerHint() { rainbowHammer.button->HideHint(); }

// Resetting a button can report "not selected" and so lead back into Arm. Swing disarms the hammer
// before it calls this.
void BoosterManager::RefreshViews() {
  hammer.button->ResetView();
  rainbowHammer.button->ResetView();
}

void BoosterManager::RefreshViewsAfterBuy() {
  hammer.button->RefreshAfterBuy();
  rainbowHammer.button->RefreshAfterBuy();
}

}  // namespace Match3
