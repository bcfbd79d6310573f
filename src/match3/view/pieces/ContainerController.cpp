/*
 * Drives a piece's container through falls, swaps, shakes, shuffles and portals, and forwards
 * destroys to the drop. Falls and the tweened shakes move the node through currentSequence, while
 * swaps and the firework shake play a clip on the main animator. What must happen at the end of a
 * fall or of such a clip waits in immediateCompleteAnimation, which runs at the natural end or
 * earlier through Clear. PrepareAnimation therefore has to come before a new completion is stored.
 * Landing clips have their own animator and portal scaling its own tween, so both can run beside a
 * fall.
 */
#include "match3/view/pieces/ContainerController.h"

#include "engine/animation/Animator.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/gravity/GravityPathSearcher.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/matching/ShuffleManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/common/SortingLayerUtils.h"
#include "match3/view/pieces/ContainerAnimationComponent.h"
#include "match3/view/pieces/ContainerView.h"
#include "match3/view/pieces/DropController.h"
#include "match3/view/pieces/DropParticles.h"
#include "match3/view/sound/AudioPool.h"

namespace Match3 {
namespace {

using namespace engine;

constexpr int keysPerRow = 4;
// A diagonal step is about 1.41 squares long, so it gets six keys, worth 1.5 squares of the curve,
// and takes more time than the four keys of a straight row.
constexpr int keysPerDiagonalRow = 6;
constexpr float matchCheckDelay = 0.4f;

// How a wave from `center` displaces what stands at `point`. At its very centre it has no direction.
Vec3 WavePush(Vec3 center, Vec3 point, float falloff) {
  // The push has the length distance to the power of 1 - falloff: with a falloff of 2.25 it is 1
  // at distance 1 and about 0.42 at distance 2.
  const float distance = glm::distance(center, point);
  return distance > 0 ? (point - center) / std::pow(distance, falloff) : Vec3(0);
}

float SquaredDistance(Vec2 a, Vec2 b) { return glm::dot(a - b, a - b); }

Vec3 LocalPositionOf(SquarePosition square) {
  return BoardManager::Instance->SquarePositionToRealLocalPosition(square);
}

}  // namespace

ENGINE_COMPONENT(ContainerController);

void ContainerController::Fields(Archive& a) {
  a("containerView", containerView);
  a("contentRoot", contentRoot);
  a("swapParticleTemplate", swapParticleTemplate);
  a("singleSwapParticleTemplate", singleSwapParticleTemplate);
  a("containerAnimationComponent", containerAnimationComponent);
  a("animator", animator);
  a("fallStopAnimator", fallStopAnimator);
  a("fallCurve", fallCurve);
  a("keyLimit", keyLimit);
  a("fallAnimationReleaseTime", fallAnimationReleaseTime);
  a("shuffleStartAnimationTime", shuffleStartAnimationTime);
  a("shuffleEndAnimationTime", shuffleEndAnimationTime);
  a("shuffleStartAnimationDelayFactor", shuffleStartAnimationDelayFactor);
  a("shuffleEndAnimationDelayFactor", shuffleEndAnimationDelayFactor);
}

// It may have gone back to the pool turned by a swap, or shrunk by a portal in mid-fall.
void ContainerController::OnEnable() {
  portalTween.Kill();
  node->localScale = Vec3(1);
  // A reused piece starts its next fall from rest, at the first key of the curve.
  lastCurveIndex = 0;
  Turn(0);
}

// The tween is killed before the completion runs, because that completion may start the next
// animation, whose tween must survive. A tweened shake stores no completion, so it just stops
// where it is.
void ContainerController::Clear() {
  currentSequence.Kill();
  CallOnce(immediateCompleteAnimation);
}

// The old completion runs here, while its own turn and events are still in place; only then are
// the clip's registrations dropped and the turn undone. A caller that stored its completion before
// this call would have it run at once.
void ContainerController::PrepareAnimation() {
  Clear();
  containerAnimationComponent->ClearEvents();
  Turn(0);
}

void ContainerController::PlayAnimation(std::string_view state) { PlayState(*animator, state); }

void ContainerController::PlayFallStopAnimation(std::string_view state) {
  PlayState(*fallStopAnimator, state);
}

// The clip's end event and Clear both empty the same slot, so whichever comes first runs the
// completion and the other finds nothing. Call PrepareAnimation first, or the assignment would
// drop a completion that still waits.
void ContainerController::PlayUntilComplete(std::string_view state, int turn, Action completion) {
  PlayAnimation(state);
  Turn(turn);
  immediateCompleteAnimation = std::move(completion);
  containerAnimationComponent->RegisterAnimationCompleteEvent(
      [this] { CallOnce(immediateCompleteAnimation); });
}

// A clip moves in one fixed direction: the root turns it, and the content turns back to stay upright.
void ContainerController::Turn(int degrees) {
  node->localEuler = Vec3(0, 0, degrees);
  contentRoot->localEuler = Vec3(0, 0, -degrees);
}

Ref<ObstacleController> ContainerController::ControllerOf(const ObstacleModel* obstacle) const {
  const auto found = obstacleControllers.find(obstacle);
  return found == obstacleControllers.end() ? nullptr : found->second;
}

// Three things are timed separately: nearEnd shortly after the start, onComplete at the landing,
// and matchCheck after it. The tracker holds the fall's key from here until the landing, whether
// that comes naturally or through Clear.
void ContainerController::AnimateTo(const GravityPath& path, Action nearEnd, Action onComplete,
                                    Action matchCheck) {
  PrepareAnimation();
  preFrom = path.from;
  preTo = path.to;
  const std::string key =
      AnimationTracker::Instance->RegisterAnimation("AnimateTo" + path.from.Label() + path.to.Label());
  isMoving = true;
  // This timer is not part of currentSequence, so Clear leaves it running, and the early
  // completion below does not call nearEnd itself.
  tween::DelayedCall(this, fallAnimationReleaseTime, [nearEnd] { Notify(nearEnd); });

  const float seconds = StartFall(path.from, path.to);
  // The timer and the early completion hold copies of this lambda. They share one slot, so the
  // check runs once even if the fall is cut short and the timer fires later.
  const auto checkOnce = [slot = std::make_shared<Action>(std::move(matchCheck))] { CallOnce(*slot); };
  const auto land = [=, this] {
    AnimationTracker::Instance->UnregisterAnimation(key);
    isMoving = false;
    Notify(onComplete);
  };
  currentSequence.OnComplete(this, [this, land] {
    // Both fields are emptied before landing, since onComplete may start the next fall at once.
    // Its PrepareAnimation would otherwise find the old completion and land this fall a second
    // time.
    immediateCompleteAnimation = nullptr;
    currentSequence = {};
    land();
  });
  // The delay counts from the start of the fall: one of 0.3 s has its check after 0.7 s.
  tween::DelayedCall(this, seconds + matchCheckDelay, checkOnce);
  immediateCompleteAnimation = [checkOnce, land] {
    checkOnce();
    land();
  };
}

// Goes on along the fall curve from where the last fall ended, so that a piece keeps its speed.
float ContainerController::StartFall(SquarePosition from, SquarePosition to) {
  const int side = glm::sign(to.col - from.col);
  const int keysEachRow = side == 0 ? keysPerRow : keysPerDiagonalRow;
  // Two rows straight down take 8 keys, one diagonal row takes 6. The cap at keyLimit keeps the
  // start index below from going negative.
  const int keys = std::min(keysEachRow * std::abs(to.row - from.row), keyLimit);
  // At the end of the curve the piece reuses its last stretch: with a limit of 80, a fall of 4
  // keys from index 78 ends at 80 and starts at 76, so it still covers a whole square at top
  // speed.
  lastCurveIndex = std::min(lastCurveIndex + keys, keyLimit);
  const Curve::Key start = fallCurve[lastCurveIndex - keys];
  const float endTime = fallCurve[lastCurveIndex].time;

  const Vec3 origin = WorldPositionOf(from);
  // Scales the curve back to rows: six keys are worth 1.5 squares, and times 4/6 that gives one
  // square down and one to the side.
  const Vec3 direction = Vec3(side, -1, 0) * (static_cast<float>(keysPerRow) / keysEachRow);
  const auto place = [=, this](float time) {
    node->SetPosition(origin + direction * (fallCurve.Evaluate(time) - start.value));
  };
  // Time runs linearly because the curve itself already contains the acceleration.
  currentSequence =
      tween::Value(this, start.time, endTime, endTime - start.time, place).SetEase(Ease::Linear);
  return endTime - start.time;
}

// Call it after AnimateTo, whose stored ends decide which way the drop leans. An obstacle on the
// square lands in place of the drop beneath it.
void ContainerController::AnimateFallStop() {
  if (!containerModel) return;
  if (HasBareDrop()) {
    if (HoldsTeacup()) AudioPool::Instance->Play(Match3AudioType::TeaCupFall);
    AniamteDropFallStop(preFrom, preTo);
  } else if (const ObstacleModel* obstacle = containerModel->GetPriorObstacle()) {
    LandObstacle(*obstacle);
  }
}

void ContainerController::LandObstacle(const ObstacleModel& obstacle) {
  const Ref<ObstacleController> controller = ControllerOf(&obstacle);
  if (!controller) return;
  switch (GetBaseType(obstacle.type)) {
    // The coconut is the one case that plays a clip on the container as well as one on its own
    // view.
    case ObstacleType::Coconut1:
      AnimateCoconutFallStop();
      return controller->AnimateClick();
    case ObstacleType::IceCube1:
      return AnimateIceCubeFallStop();
    case ObstacleType::IceCream1:
    case ObstacleType::IceCreamSpecial1:
      return controller->AnimateIceCreamFallStop();
    case ObstacleType::PopCorn1:
      return controller->AnimatePopCornFallStop();
    case ObstacleType::PiggyBank1:
      return controller->AnimatePiggyBankFallStop();
    default:
      return;
  }
}

// Resetting a teacup also completes whatever animation its drop still had pending. The clip then
// follows the sideways direction of the fall: from column 3 to column 2 it is the left one.
void ContainerController::AniamteDropFallStop(SquarePosition from, SquarePosition to) {
  if (HoldsTeacup()) dropController->ResetAnimation();
  if (to.col == from.col) return PlayFallStopAnimation("DropFallStop");
  PlayFallStopAnimation(to.col < from.col ? "DropFallStopLeft" : "DropFallStopRight");
}

// The piece is drawn on the swap layer for the length of the clip. The previous layers are kept in
// the completion, so they come back even when the swap is cut short.
void ContainerController::AnimatePrimarySwap(SquarePosition from, SquarePosition to, Action onComplete) {
  PrepareAnimation();
  const std::string key = AnimationTracker::Instance->RegisterAnimation(node, "AnimatePrimarySwap");
  const auto layers = SortingLayerUtils::ChangeAllLayerNames(node, SortingLayerUtils::SwapLayer);
  isSwapAnimationPlaying = true;
  PlayUntilComplete("SwapPrimary", StepAngle(to - from).value_or(0), [=, this] {
    AnimationTracker::Instance->UnregisterAnimation(key);
    FinishSwap(to);
    SortingLayerUtils::ApplyPreviousLayers(layers);
    // The caller comes last, because it may start a new animation that the Idle state or the
    // restored layers would otherwise disturb.
    Notify(onComplete);
  });
}

// Counterpart for the other piece, which keeps its sorting layers. Its angle is taken from the
// opposite difference, from - to, to suit the direction of its clip.
void ContainerController::AnimateSecondarySwap(SquarePosition from, SquarePosition to, Action onComplete) {
  PrepareAnimation();
  const std::string key =
      AnimationTracker::Instance->RegisterAnimation(node, "AnimateSecondarySwap" + from.Label() + to.Label());
  isSwapAnimationPlaying = true;
  // This clip moves to the left.
  PlayUntilComplete("SwapSecondary", StepAngle(from - to).value_or(0), [=, this] {
    AnimationTracker::Instance->UnregisterAnimation(key);
    FinishSwap(to);
    Notify(onComplete);
  });
}

// The node takes over the target position as the clip gives way to Idle. The turn of the swap
// stays until the next PrepareAnimation.
void ContainerController::FinishSwap(SquarePosition to) {
  node->localPosition = LocalPositionOf(to);
  isSwapAnimationPlaying = false;
  PlayAnimation("Idle");
}

// The piece ends on its own square, so no position is set. Nor is isSwapAnimationPlaying, so a
// firework shake may cut this clip short, which it may not do to a real swap.
void ContainerController::AnimateSwapUnavailable(SquarePosition from, SquarePosition to, Action onComplete) {
  PrepareAnimation();
  const std::string key = AnimationTracker::Instance->RegisterAnimation(node, "AnimateSwapUnavailable");
  PlayUntilComplete("SwapUnavailable", StepAngle(to - from).value_or(0), [=, this] {
    AnimationTracker::Instance->UnregisterAnimation(key);
    PlayAnimation("Idle");
    Notify(onComplete);
  });
}

void ContainerController::AnimateSwapParticles(SquarePosition from, SquarePosition to) {
  SpawnSwapParticle(swapParticleTemplate, from, to);
}

void ContainerController::AnimateSingleSwapParticle(SquarePosition from, SquarePosition to) {
  SpawnSwapParticle(singleSwapParticleTemplate, from, to);
}

void ContainerController::SpawnSwapParticle(const EffectTemplate& effect, SquarePosition from,
                                            SquarePosition to) {
  const Ref<Node> particle = SpawnEffect(effect, node->Position());
  // The effect is turned along the step and its particles are turned back by the same angle.
  // Without an angle it keeps the rotation it was spawned with.
  if (const auto angle = StepAngle(to - from)) {
    particle->localEuler.z = *angle;
    particle->Get<DropSwapParticleComponent>()->Rotate(-*angle);
  }
}

// The container's own clip plays only when both flags are set. Otherwise the drop plays its birth,
// and a drop under an obstacle plays nothing.
void ContainerController::AnimateSpawn(bool isGeneratorSpawn, bool isGeneratorType) {
  if (isGeneratorSpawn && isGeneratorType) return AnimateGeneratorSpawn();
  if (HasBareDrop()) dropController->AnimateBorn(isGeneratorSpawn);
}

void ContainerController::AnimateGeneratorSpawn() {
  PrepareAnimation();
  PlayAnimation("GeneratorSpawn");
}

// The seconds between two quarters of the square that the piece is about to fall.
float ContainerController::PortalTime(int fromStep, int toStep) const {
  // Leaves room for four more keys: at index 80 of 80 the quarters are read from keys 76 to 80, as
  // StartFall does for a straight row.
  const int first = std::clamp(lastCurveIndex, 0, keyLimit - keysPerRow);
  return fallCurve[first + toStep].time - fallCurve[first + fromStep].time;
}

// Shrinks the piece during the first two quarters of the square. Call it before AnimateTo, which
// moves lastCurveIndex on at once and would make this read the times of a later square.
void ContainerController::AnimatePortalIn() {
  portalTween.Kill();
  node->localScale = Vec3(1);
  portalTween = tween::Scale(node, Vec3(0), PortalTime(0, 2));
}

// Stays invisible for the first quarter, then grows over the other three, so it reaches full size
// as the square ends. The same order before AnimateTo applies.
void ContainerController::AnimatePortalOut() {
  node->localScale = Vec3(0);
  portalTween = tween::Scale(node, Vec3(1), PortalTime(1, 4)).SetDelay(PortalTime(0, 1));
}

void ContainerController::AnimateShuffleStart(SquarePosition position, Action onComplete) {
  const Vec3 shufflePoint = ShuffleManager::Instance->dropTweenTarget;
  // The wait grows with the square of the distance: at 5 units and a factor of 100 it is 0.25 s,
  // so near pieces leave first.
  const float delay = SquaredDistance(shufflePoint, node->Position()) / shuffleStartAnimationDelayFactor;
  tween::DelayedCall(this, delay, [this] {
    if (dropController) dropController->AnimateShuffleStart();
  });
  tween::Move(node, shufflePoint, shuffleStartAnimationTime)
      .SetEase(Ease::Linear)
      .SetDelay(delay)
      .OnComplete(this, [this, onComplete] {
        // Hidden before the caller is told, so that a caller which shows the node again is not
        // overruled.
        node->SetActive(false);
        Notify(onComplete);
      });
}

// Needs a drop, as dropController is used unchecked. The container jumps to the gathering point at
// once, but its drop stays hidden until its delay is over, so waiting pieces do not show there in
// a heap.
void ContainerController::AnimateShuffleEnd(SquarePosition position, Action onComplete) {
  const Vec3 shufflePoint = ShuffleManager::Instance->dropTweenTarget;
  const Vec3 end = WorldPositionOf(position);
  const float delay = SquaredDistance(shufflePoint, end) / shuffleEndAnimationDelayFactor;
  node->SetPosition(shufflePoint);
  dropController->node->SetActive(false);
  tween::DelayedCall(this, delay, [drop = dropController] {
    drop->node->SetActive(true);
    drop->AnimateShuffleEnd();
  });
  tween::Move(node, end, shuffleEndAnimationTime)
      .SetEase(Ease::Linear)
      .SetDelay(delay)
      .OnComplete(this, [onComplete] { Notify(onComplete); });
}

void ContainerController::AnimateShakeAway(SquarePosition effect, SquarePosition self,
                                           const ContainerShakeAwayParameters& parameters, Vec3 offset) {
  Shake(effect, self, parameters, offset, 1);
}

void ContainerController::AnimateShakeClose(SquarePosition effect, SquarePosition self,
                                            const ContainerShakeAwayParameters& parameters, Vec3 offset) {
  Shake(effect, self, parameters, offset, -1);
}

// Positive signs push away from the effect, negative ones pull toward it. With the default
// parameters a piece 1 unit away moves 0.5 units, and one 2 units away about 0.21.
void ContainerController::Shake(SquarePosition effect, SquarePosition self,
                                const ContainerShakeAwayParameters& parameters, Vec3 offset, float sign) {
  if (IsBusy()) return;
  const Vec3 home = WorldPositionOf(self);
  const Vec3 push = sign * WavePush(WorldPositionOf(effect) + offset, home, parameters.diffParameterA);
  // A shake that was killed halfway leaves the node off its square, so this one starts from home.
  node->SetPosition(home);
  currentSequence =
      Sequence(this)
          .Append(tween::Move(node, home + push / parameters.diffParameterB, parameters.firstEaseTime)
                      .SetEase(parameters.firstEaseType))
          .Append(tween::Move(node, home, parameters.secondEaseTime).SetEase(parameters.secondEaseType));
}

// Swings toward the effect, away, toward it again and home, in 0.75 s altogether. At distance 1
// the swings reach about 0.067, 0.056 and 0.04 units.
void ContainerController::AnimateShakeFireworkClose(SquarePosition effect, SquarePosition self) {
  if (IsBusy()) return;
  const Vec3 home = WorldPositionOf(self);
  const Vec3 push = WavePush(WorldPositionOf(effect), home, 2.5f);
  node->SetPosition(home);
  currentSequence = Sequence(this)
                        .Append(tween::Move(node, home - push / 15.f, 0.25f).SetEase(Ease::OutBack))
                        .Append(tween::Move(node, home + push / 18.f, 0.2f).SetEase(Ease::OutBack))
                        .Append(tween::Move(node, home - push / 25.f, 0.15f).SetEase(Ease::OutBack))
                        .Append(tween::Move(node, home, 0.15f).SetEase(Ease::InSine));
}

void ContainerController::CancelRainbowShakeClose(SquarePosition self) {
  // A fall has an active tween too, but also a stored completion, and must not be replaced. What
  // passes this test is a shake, or an earlier return home.
  if (immediateCompleteAnimation || !currentSequence.IsActive()) return;
  currentSequence.Kill();
  currentSequence = tween::Move(node, WorldPositionOf(self), 0.25f).SetEase(Ease::Linear);
}

// Rows decide before columns: a positive diffRow keeps the clip upward whatever diffCol is, and
// (-1, 0) turns it by 90 to the left. Equal squares also give 90.
void ContainerController::AnimateFireworkShake(SquarePosition position, int diffCol, int diffRow) {
  if (isMoving || isSwapAnimationPlaying) return;
  PrepareAnimation();
  // This clip pushes upward.
  const int turn = diffRow > 0 ? 0 : diffRow < 0 ? 180 : diffCol > 0 ? -90 : 90;
  PlayUntilComplete("FireworkShake", turn, [this, position] {
    // PrepareAnimation may have killed a tweened shake in mid-swing, so the node is put back on
    // its square.
    node->localPosition = LocalPositionOf(position);
    Turn(0);
    PlayAnimation("Idle");
  });
}

bool ContainerController::HasDrop() const { return containerModel && containerModel->drop && dropController; }

bool ContainerController::HasBareDrop() const { return HasDrop() && !containerModel->HasObstacle(); }

bool ContainerController::HoldsTeacup() const {
  return HasDrop() && containerModel->drop->type == DropType::CookieAnimal1;
}

// Reads the drop unchecked, so callers test HasBareDrop first.
bool ContainerController::CountsTowardGoal() const {
  return TargetManager::Instance->CanAdd(containerModel->drop->type);
}

void ContainerController::AnimateDestroy(Action nearEnd, Action onComplete) {
  DestroyDrop(true, std::move(nearEnd), std::move(onComplete));
}

void ContainerController::AnimatePowerUpDestroy(Action nearEnd, Action onComplete) {
  DestroyDrop(false, std::move(nearEnd), std::move(onComplete));
}

void ContainerController::DestroyDrop(bool enableParticles, Action nearEnd, Action onComplete) {
  if (!HasBareDrop()) return;
  // A drop that the goals can still take vanishes at once, without its destroy clip or particles.
  if (CountsTowardGoal()) return dropController->ImmediateDestroy(std::move(nearEnd), std::move(onComplete));
  dropController->AnimateDestroy(enableParticles, std::move(nearEnd), std::move(onComplete));
}

void ContainerController::AnimateRainbowDestroy(Action nearEnd, Action onComplete) {
  if (HasBareDrop()) dropController->AnimateRainbowDestroyStop(std::move(nearEnd), std::move(onComplete));
}

// Here the goal test works the other way round: an almond that counts plays the long clip with its
// flight. One that does not is destroyed without particles, and startTween never runs.
void ContainerController::AnimateAlmondDestroy(Action nearEnd, engine::Action<Ref<Node>> startTween,
                                               Action onComplete) {
  if (!HasBareDrop()) return;
  if (!CountsTowardGoal())
    return dropController->AnimateDestroy(false, std::move(nearEnd), std::move(onComplete));
  // The cast relies on the drop on this square being an almond.
  dropController.As<AlmondDropController>()->AnimateAlmondDestroy(std::move(nearEnd), std::move(startTween),
                                                                  std::move(onComplete));
}

// Creating and spawning a power-up ask only for a drop, so unlike the destroys they also run
// beneath an obstacle.
void ContainerController::AnimateCreatePowerUp(SquarePosition from, SquarePosition to, Action onComplete) {
  if (HasDrop()) dropController->AnimateCreatePowerUp(from, to, std::move(onComplete));
}

void ContainerController::AnimateSpawnPowerUp(SquarePosition position, bool isFast, Action nearEnd,
                                              Action onComplete) {
  if (HasDrop())
    dropController->AnimateSpawnPowerUp(position, isFast, std::move(nearEnd), std::move(onComplete));
}

}  // namespace Match3
