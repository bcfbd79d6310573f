/*
 * Plays a drop's own clips, from birth and merging to its several ways of being destroyed. Most
 * animations call PrepareAnimation, which completes what was pending and resets the node, then
 * play a state and store a completion through Await. The clip's end event or an early
 * CompletePending runs that completion, which frees the tracker key, undoes temporary changes and
 * tells the caller. The rainbow marker lasts from one animation into the next and is therefore
 * kept in a field of its own.
 */
#include "match3/view/pieces/DropController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Pool.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/drops/DropModel.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/common/SortingLayerUtils.h"
#include "match3/view/pieces/DropAnimationComponent.h"
#include "match3/view/pieces/DropParticles.h"
#include "match3/view/pieces/DropView.h"
#include "match3/view/sound/AudioPool.h"

namespace Match3 {
namespace {

using namespace engine;

constexpr float quickReleaseTime = 0.05f;
constexpr float quickDestroyTime = 0.5f;
constexpr int mergeTargetRaise = 10;

// Of the copies of the result, only the first that is called runs the action.
template <class... Args>
Action<Args...> Once(Action<Args...> action) {
  // The slot is shared because copying an Action would otherwise copy the action inside it, and
  // each copy could run once.
  return [slot = std::make_shared<Action<Args...>>(std::move(action))](Args... args) {
    CallOnce(*slot, args...);
  };
}

std::string_view BombState(int stage, bool destroy) {
  constexpr std::string_view stages[] = {"BombFirstStageDestroy", "BombSecondStageDestroy",
                                         "BombThirdStageDestroy", "BombFourthStageDestroy"};
  // Stages count from 1 and are clamped: 0 gives the first clip and 7 the fourth. Without destroy
  // the stage does not matter.
  return destroy ? stages[std::clamp(stage, 1, 4) - 1] : "BombThirdStageShake";
}

struct MergeMove {
  std::string_view state;
  int dropTurn = 0;
  int trailTurn = 0;
};

// The linear clip moves to the right, and the cross clip to the lower right.
MergeMove ChooseMergeMove(SquarePosition way, bool isPowerUp) {
  // A drop that is already on the target square does not fly, so it needs no turn.
  if (way == SquarePosition::Self) return {isPowerUp ? "PowerUp" : "Primary"};
  // The signs reduce the way to one of eight directions: 3 columns and 2 rows become (1, 1), which
  // is 45 degrees.
  const int heading = static_cast<int>(std::round(AngleOf(glm::sign(way.ToVector2()))));
  if (way.col == 0 || way.row == 0) return {"SecondaryLinear", heading, heading};
  // The cross clip already points to -45 degrees, hence the 45 added: a heading of 45 turns the
  // drop by 90, while the trail takes the heading as it is.
  return {"SecondaryCross", heading + 45, heading};
}

}  // namespace

ENGINE_COMPONENT(ColorDropController);
ENGINE_COMPONENT(PowerUpDropController);
ENGINE_COMPONENT(AlmondDropController);
ENGINE_COMPONENT(TeacupDropController);

void DropController::Fields(Archive& a) {
  a("view", view);
  a("animator", animator);
  a("animationComponent", animationComponent);
  a("dropDestroyParticle", dropDestroyParticle);
  a("dropRainbowDestroyParticle", dropRainbowDestroyParticle);
  a("dropMergeParticle", dropMergeParticle);
}

void DropController::SetDrop(DropModel* drop) {
  model = drop;
  view->SetDropType(drop);
  ResetAnimation();
}

// The order matters: a pending rainbow stop disposes of the marker itself and empties the field,
// so nothing is left to return.
void DropController::Clear() {
  CompletePending();
  ReturnRainbowMarker();
}

void DropController::ResetAnimation() {
  Start("Idle");
  ReturnRainbowMarker();
}

// Acts only on a frozen drop, so repeated view updates do not cut short a running clip.
void DropController::ContinueIdle() {
  if (animator->IsIn("Freeze")) Start("Idle");
}

// The old completion goes first, as it may still turn the node or change its layers. The resets
// after it also bring back a drop that a merge has moved away from its container.
void DropController::PrepareAnimation() {
  CompletePending();
  animationComponent->ClearEvents();
  node->localScale = Vec3(1);
  node->localPosition = Vec3(0);
  Turn(0);
}

void DropController::PlayAnimation(std::string_view state) { PlayState(*animator, state); }

void DropController::Start(std::string_view state) {
  PrepareAnimation();
  PlayAnimation(state);
}

// A clip points one fixed way: the drop turns it, and the sprites turn back to stay upright.
void DropController::Turn(float degrees) {
  node->localEuler = Vec3(0, 0, degrees);
  view->RotateSprites(-degrees);
}

// Overwrites the stored completion, so CompletePending must have run before. The completion itself
// is called unchecked and must not be empty; callers wrap their optional actions in Notify.
void DropController::Await(std::string_view label, Action completion) {
  const std::string key = AnimationTracker::Instance->RegisterAnimation(node, label);
  immediateCompleteAnimation = [key, completion = std::move(completion)] {
    AnimationTracker::Instance->UnregisterAnimation(key);
    completion();
  };
}

void DropController::PlayUntilComplete(std::string_view label, std::string_view state, Action completion) {
  PlayAnimation(state);
  Await(label, std::move(completion));
  animationComponent->RegisterAnimationCompleteEvent([this] { CompletePending(); });
}

// nearEnd comes with the clip's event, or at the latest just before finish if the clip is cut
// short or has no such event. Those above may thus rely on being released once.
void DropController::PlayDestroy(std::string_view label, std::string_view state, Action nearEnd,
                                 Action finish) {
  const Action release = Once(std::move(nearEnd));
  animationComponent->RegisterStartFallEvent(release);
  PlayUntilComplete(label, state, [release, finish = std::move(finish)] {
    release();
    Notify(finish);
  });
}

// For after a caller's completion, which may have pooled this drop or begun its next animation.
void DropController::IdleUnlessBusy() {
  // A completion stored at this point belongs to an animation that the caller has just begun, and
  // resetting would end it.
  if (!immediateCompleteAnimation) ResetAnimation();
}

void DropController::AnimateBorn(bool isGeneratorSpawn) {
  PrepareAnimation();
  PlayUntilComplete("AnimateBorn", isGeneratorSpawn ? "Born_Generator" : "Born",
                    [this] { ResetAnimation(); });
}

void DropController::AnimateSpawnPowerUp(SquarePosition position, bool isFast, Action nearEnd,
                                         Action onComplete) {
  PrepareAnimation();
  PlayDestroy("AnimateSpawnPowerUp", isFast ? "PowerUpFast" : "PowerUp", std::move(nearEnd),
              [this, onComplete] {
                Notify(onComplete);
                IdleUnlessBusy();
              });
}

// Plays one drop's part in a merge: the one on the target square stays and is raised above the
// others, the rest fly there with a trail.
void DropController::AnimateCreatePowerUp(SquarePosition from, SquarePosition to, Action onComplete) {
  PrepareAnimation();
  const SquareModel* square = from.Square();
  // Whether the square holds a power-up matters only when from equals to; a flying drop ignores
  // it.
  const MergeMove move = ChooseMergeMove(to - from, square && square->HasDrop() && square->Drop()->isPowerUp);
  const int raise = move.state == "Primary" ? mergeTargetRaise : 0;
  SortingLayerUtils::IncreaseAllSortingOrders(node, raise);
  Turn(move.dropTurn);

  const Ref<Node> trail = SpawnEffect(dropMergeParticle, node->Position());
  const auto streak = trail->Get<DropMergeAnimationComponent>();
  trail->localEuler.z = move.trailTurn;
  streak->RotateParticles(-move.trailTurn);
  PlayState(*streak->animator, move.state);

  // The flight starts on a clip event, not at once. Both moves are relative, so drop and trail
  // keep their places to each other.
  animationComponent->RegisterStartMoveEvent(
      [this, trail, way = WorldPositionOf(to) - WorldPositionOf(from)] {
        for (const Ref<Node> flying : {Ref(node), trail}) {
          tween::Move(flying, way, animationComponent->mergeMoveDuration)
              .SetRelative()
              .SetEase(animationComponent->mergeMoveEaseType);
        }
      });
  PlayUntilComplete("AnimateCreatePowerUp", move.state, [=, this] {
    // A cut-short merge may still be flying. The trail's tween has to end before the trail is
    // pooled, or it would move the node's next user.
    tween::Kill(node);
    tween::Kill(trail);
    // Takes off exactly what was added above; for a flying drop that is 0.
    SortingLayerUtils::IncreaseAllSortingOrders(node, -raise);
    Pool::Despawn(trail);
    Notify(onComplete);
  });
}

// No clip plays here, so two timers stand in for its events: nearEnd after 0.05 s and the
// completion after 0.5 s.
void DropController::ImmediateDestroy(Action nearEnd, Action onComplete) {
  PrepareAnimation();
  view->node->SetActive(false);
  tween::DelayedCall(this, quickReleaseTime, [nearEnd] { Notify(nearEnd); });
  const Tween timer = tween::DelayedCall(this, quickDestroyTime, [this] { CompletePending(); });
  Await("ImmediateDestroy", [timer, onComplete] {
    timer.Kill();  // or it would cut short whatever the drop does after its next reuse
    Notify(onComplete);
  });
}

void DropController::AnimateDestroy(bool enableParticles, Action nearEnd, Action onComplete) {
  PrepareAnimation();
  const Ref<Node> burst = enableParticles ? SpawnEffect(dropDestroyParticle, node->Position()) : nullptr;
  // The burst takes its colour from the model, so SetDrop must have been called.
  if (burst) burst->Get<DropColorParticleComponent>()->SetColor(model->type);
  PlayDestroy("AnimateDestroy", "Destroy", std::move(nearEnd), [burst, onComplete] {
    Pool::Despawn(burst);
    Notify(onComplete);
  });
}

void DropController::AnimateBombStageDestroy(int stage, bool destroy, SquarePosition bombPosition,
                                             SquarePosition position, Action nearEnd, Action onComplete) {
  PrepareAnimation();
  // A piece to the right of the bomb has the angle 0 and is turned by -90, which makes the upward
  // push point right.
  Turn((position - bombPosition).Angle() - 90);  // these clips push upward
  PlayDestroy("AnimateBombDestroy", BombState(stage, destroy), std::move(nearEnd), [=, this] {
    Turn(0);
    Notify(onComplete);
    // A piece that was only shaken stays on the board and goes back to idling.
    if (!destroy) IdleUnlessBusy();
  });
}

void DropController::AnimateFireworkDestroy(int diffCol, int diffRow, Action nearEnd, Action onComplete) {
  PrepareAnimation();
  // The unturned clip points right. Rows decide before columns, and equal squares give 180.
  Turn(diffRow > 0 ? 90 : diffRow < 0 ? -90 : diffCol > 0 ? 0 : 180);
  PlayDestroy("AnimateFireworkDestroy", "FireworkDestroy", std::move(nearEnd), std::move(onComplete));
}

// Nothing is awaited here: the drop idles with its marker until AnimateRainbowDestroyStop, a reset
// or Clear ends it.
void DropController::AnimateRainbowDestroyIdle() {
  Start("RainbowIdle");
  ReturnRainbowMarker();
  activeRainbowDestroyParticleAnimator =
      Pool::Of(dropRainbowDestroyParticle)->Spawn(node->Position(), node)->Get<Animator>();
}

void DropController::AnimateRainbowDestroyStop(Action nearEnd, Action onComplete) {
  // PrepareAnimation leaves the marker alone, unlike ResetAnimation, so it can still play its own
  // Stop state.
  PrepareAnimation();
  if (activeRainbowDestroyParticleAnimator) PlayState(*activeRainbowDestroyParticleAnimator, "Stop");
  PlayDestroy("AnimateRainbowDestroyStop", "RainbowStop", std::move(nearEnd), [this, onComplete] {
    // The field is emptied as the marker is destroyed, so a later Clear cannot return a dead node
    // to the pool.
    if (const auto marker = std::exchange(activeRainbowDestroyParticleAnimator, nullptr))
      marker->node->Destroy();
    Notify(onComplete);
  });
}

void DropController::ReturnRainbowMarker() {
  if (const auto marker = std::exchange(activeRainbowDestroyParticleAnimator, nullptr))
    Pool::Despawn(marker->node);
}

void DropController::AnimateRainbowRainbowDestroy(SquarePosition comboPosition, SquarePosition position,
                                                  Action nearEnd, Action onComplete) {
  PrepareAnimation();
  PlayDestroy("AnimateRainbowRainbowDestroy", "RainbowRainbowDestroy", std::move(nearEnd),
              [this, onComplete] {
                Notify(onComplete);
                IdleUnlessBusy();
              });
}

void DropController::AnimateHintPrimary(SquarePosition from, SquarePosition to) {
  Start("TipPrimary");
  // Start resets the turn, so the hint is turned only afterwards.
  Turn(StepAngle(to - from).value_or(0));
  // The hint has no end event. Its layers are restored when the next animation or Clear completes
  // it, and the tracker does not know of it.
  immediateCompleteAnimation =
      [layers = SortingLayerUtils::ChangeAllLayerNames(node, SortingLayerUtils::SwapLayer)] {
        SortingLayerUtils::ApplyPreviousLayers(layers);
      };
}

// The flight starts at the clip's event, or from the completion if the clip is cut short first,
// and Once keeps it to a single start.
void AlmondDropController::AnimateAlmondDestroy(Action nearEnd, engine::Action<Ref<Node>> startTween,
                                                Action onComplete) {
  PrepareAnimation();
  tween::DelayedCall(this, quickReleaseTime, [nearEnd] { Notify(nearEnd); });
  const auto relay = node->Get<AlmondAnimationComponent>();
  const auto fly = Once(std::move(startTween));
  const auto layers = SortingLayerUtils::ChangeAllLayerNames(node, SortingLayerUtils::UiLayer);
  relay->RegisterStartTweenEvent(fly);
  PlayUntilComplete("AlmondDestroy", "AlmondDestroy", [=, this] {
    SortingLayerUtils::ApplyPreviousLayers(layers);
    fly(relay->GetTweenPositionObj());  // while the marker is still on the board
    // The drop goes back to the pool before the caller is told, with its layers already restored
    // for its next use.
    Pool::Despawn(node);
    Notify(onComplete);
  });
}

void TeacupDropController::OnPointerDown(const PointerEvent& event) {
  if (!model || model->type != DropType::CookieAnimal1) return;
  // Leaving a clip that is awaited would lose its events.
  if (!IsAwaited()) PlayAnimation("FallStop");
  // The sound answers each press, even when the clip is left alone.
  AudioPool::Instance->Play(Match3AudioType::TeaCupFall);
}

}  // namespace Match3
