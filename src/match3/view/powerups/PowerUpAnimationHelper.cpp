/*
 * Spawns effects on board squares and ties the caller's actions to the moments that their clips
 * report, or to timers, flights and tweens where no clip decides. An effect that the turn has to
 * wait for takes a key from the animation tracker, and its ending gives the key back and returns
 * the node to the pool. Nodes come out of the pool used, so rockets, planes and beams are put in
 * order again at launch. Combos share one ending, EndCombo, while the single power-ups each write
 * their own.
 */
#include "match3/view/powerups/PowerUpAnimationHelper.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/Trail.h"
#include "engine/scene/Pool.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelLife.h"
#include "match3/rules/Squares.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/common/SortingLayerUtils.h"
#include "match3/view/powerups/BlastAnimationComponents.h"
#include "match3/view/powerups/FireworkAnimationComponent.h"
#include "match3/view/powerups/PlaneAnimationComponent.h"
#include "match3/view/powerups/RainbowComponents.h"
#include "match3/view/powerups/RainbowRainbowAnimationComponent.h"

namespace Match3 {
namespace {

using namespace engine;
using Effect = PowerUpAnimationHelper::Effect;
using RocketReport = PowerUpAnimationHelper::RocketReport;

// Holds the turn until the key is given to Release.
std::string Hold(Effect effect, const char* label, SquarePosition position) {
  // Callers must keep the returned string, since it is what Release is given at the end.
  return AnimationTracker::Instance->RegisterAnimation(effect, label + position.Label());
}

void Release(const std::string& key) { AnimationTracker::Instance->UnregisterAnimation(key); }

// The caller's action runs while the key is still held, so an animation that it registers overlaps
// this one and leaves no gap in which the turn looks finished. The effect goes back to the pool
// last.
Action<> EndCombo(Effect effect, std::string key, Action<> onComplete) {
  return [=] {
    Notify(onComplete);
    Release(key);
    Pool::Despawn(effect);
  };
}

// For both rockets of a firework, which each report the square that they start from.
RocketReport StartSquareOnce(RocketReport report) {
  // The flag is shared because each rocket gets its own copy of this action. The first report of
  // offset 0 finds it false, sets it and passes; the second finds it true and is dropped. Other
  // offsets pass without touching the flag.
  return LevelLife::Guard([report, wasSent = std::make_shared<bool>()](int offset, int direction) {
    if (offset != 0 || !std::exchange(*wasSent, true)) Notify(report, offset, direction);
  });
}

// Degrees for art that points right: left is 180 and right 0 on a horizontal line, while on the
// other line "left" means down, -90, and its partner goes up, 90.
float RocketHeading(DropType type, bool isLeft) {
  if (type == DropType::FireworkHorizontal) return isLeft ? 180 : 0;
  return isLeft ? -90 : 90;
}

}  // namespace

ENGINE_COMPONENT(PowerUpAnimationHelper);

void PowerUpAnimationHelper::Fields(Archive& a) {
  a("bombAnimationTemplate", bombAnimationTemplate);
  a("fireworkAnimationTemplate", fireworkAnimationTemplate);
  a("fireworkPowerUpEffectAnimationTemplate", fireworkPowerUpEffectAnimationTemplate);
  a("fireworkFailTemplate", fireworkFailTemplate);
  a("rainbowAnimationTemplate", rainbowAnimationTemplate);
  a("rainbowTrailTemplate", rainbowTrailTemplate);
  a("planeAnimationTemplate", planeAnimationTemplate);
  a("planeTakeOffAnimationTemplate", planeTakeOffAnimationTemplate);
  a("planeDestroyAnimationTemplate", planeDestroyAnimationTemplate);
  a("planeTargetDestroyAnimationTemplate", planeTargetDestroyAnimationTemplate);
  a("planeLandingGlowTemplate", planeLandingGlowTemplate);
  a("comboPlanePlaneAnimaitonTemplate", comboPlanePlaneAnimaitonTemplate);
  a("comboBombBombAnimationTemplate", comboBombBombAnimationTemplate);
  a("comboBombFireworkAnimationTemplate", comboBombFireworkAnimationTemplate);
  a("comboFireworkFireworkAnimationTemplate", comboFireworkFireworkAnimationTemplate);
  a("comboRainbowRainbowAnimationTemplate", comboRainbowRainbowAnimationTemplate);
}

// The straight distance in squares: 3 columns and 4 rows give 5.
float PowerUpAnimationHelper::Magnitude(int col, int row) { return glm::length(Vec2(col, row)); }

void PowerUpAnimationHelper::AnimateBomb(SquarePosition position, WaveAction startWave,
                                         Action selfSquareShine, Action firstDestroyPhase,
                                         Action secondDestroyPhase, Action thirdDestroyPhase,
                                         Action startFall, Action onComplete) {
  const Effect effect = SpawnEffect(bombAnimationTemplate, WorldPositionOf(position), "Bomb");
  const std::string key = Hold(effect, "Bomb", position);
  const auto relay = effect->Get<BombAnimationComponent>();
  relay->RegisterStartWaveEvent(startWave);
  relay->RegisterStartSelfSquareShineEvent(selfSquareShine);
  relay->RegisterFirstDestroyPhaseEvent(firstDestroyPhase);
  relay->RegisterSecondDestroyPhaseEvent(secondDestroyPhase);
  relay->RegisterThirdPhaseEvent(thirdDestroyPhase);
  relay->RegisterStartFallEvent(startFall);
  // The key is given back before `onComplete` runs here, the other way round from EndCombo.
  relay->RegisterAnimationCompleteEvent([=] {
    Release(key);
    Notify(onComplete);
    Pool::Despawn(effect);
  });
}

std::array<Effect, 2> PowerUpAnimationHelper::AnimateFirework(DropType type, SquarePosition position,
                                                              RocketReport destroyPhase,
                                                              RocketReport gravityCheckPhase,
                                                              Action onComplete) {
  // The two phases are wrapped apart, so each has its own flag and the start square is still
  // reported once to be hit and once to be refilled.
  const RocketReport destroy = StartSquareOnce(std::move(destroyPhase));
  const RocketReport gravityCheck = StartSquareOnce(std::move(gravityCheckPhase));
  // Only the right rocket carries `onComplete`, so the caller hears of the end once. It is
  // launched first, yet returned second.
  const Effect right = LaunchRocket(type, position, false, destroy, gravityCheck, std::move(onComplete));
  const Effect left = LaunchRocket(type, position, true, destroy, gravityCheck, nullptr);
  return {left, right};
}

Effect PowerUpAnimationHelper::LaunchRocket(DropType type, SquarePosition position, bool isLeft,
                                            RocketReport destroyPhase, RocketReport gravityCheckPhase,
                                            Action onComplete) {
  const Effect rocket = SpawnEffect(fireworkAnimationTemplate, WorldPositionOf(position), "Firework");
  rocket->localEuler.z = RocketHeading(type, isLeft);
  // The rocket in front is the left one on a horizontal line and the upper one on a vertical line:
  // for the upper, `isLeft` is false and so is the comparison with FireworkHorizontal.
  const bool isInFront = isLeft == (type == DropType::FireworkHorizontal);
  const int raise = isInFront ? 100 : 0;
  SortingLayerUtils::IncreaseAllSortingOrders(rocket, raise);

  const auto relay = rocket->Get<FireworkAnimationComponent>();
  relay->Reset();
  // This flips the sign of whatever direction is set, so it comes after Reset and just once; a
  // second call would turn the rocket's offsets back to the right.
  if (isLeft) relay->RevertIndexes();
  relay->RegisterDestroyPhaseEvent(std::move(destroyPhase));
  relay->RegisterGravityCheckPhaseEvent(std::move(gravityCheckPhase));
  // One hold serves the pair, and the right rocket has it.
  const std::string key = isLeft ? "" : Hold(rocket, "Firework", position);
  relay->RegisterAnimationCompleteEvent([=] {
    Release(key);
    Notify(onComplete);
    // The raise has to come off before the rocket is pooled, or a reused one would climb by
    // another 100 with each launch in front.
    SortingLayerUtils::IncreaseAllSortingOrders(rocket, -raise);
    Pool::Despawn(rocket);
  });
  return rocket;
}

// One glow serves the whole line, so it takes the heading of the right or upper rocket. It takes
// no key, and the turn does not wait for it.
void PowerUpAnimationHelper::AnimateFireworkPowerUpEffect(DropType type, SquarePosition position) {
  const Effect glow = SpawnEffect(fireworkPowerUpEffectAnimationTemplate, WorldPositionOf(position));
  glow->localEuler.z = RocketHeading(type, false);
  glow->Get<AnimationCompleteComponent>()->RegisterAnimationCompleteEvent([glow] { Pool::Despawn(glow); });
}

// The rocket is hidden, not despawned. Its closing action stays registered, so the key and the
// node are still given back when its clip ends. `isLeft` must match the rocket passed in, since it
// alone turns the failure effect.
void PowerUpAnimationHelper::FailFirework(Effect firework, SquarePosition position, DropType fireworkType,
                                          bool isLeft) {
  firework->Get<FireworkAnimationComponent>()->FailFirework();
  SpawnEffect(fireworkFailTemplate, WorldPositionOf(position))->localEuler.z =
      RocketHeading(fireworkType, isLeft);
}

// The clip leads up to take-off, the flight leads to `land`, and `land` does all the closing. No
// action is registered for the clip's own end, so a clip without a take-off mark would leave the
// key held.
Effect PowerUpAnimationHelper::AnimatePlane(SquarePosition startPosition, SquarePosition targetPosition,
                                            bool showTakeOffAnimation, bool isBombCombo, bool isFireworkCombo,
                                            WaveAction startWave, Action selfSquareShine, Action startDestroy,
                                            Action startFall, Action onComplete, Action onTargetReach,
                                            bool fast) {
  const Vec3 start = WorldPositionOf(startPosition);
  const Effect effect = SpawnEffect(planeAnimationTemplate, start, fast ? "PlaneFast" : "Plane");
  const Effect takeOff =
      showTakeOffAnimation ? SpawnEffect(planeTakeOffAnimationTemplate, start, "TakeOff") : nullptr;
  const auto plane = effect->Get<PlaneAnimationComponent>();
  plane->Reset();
  // A pooled plane may still wear the sprite of its last combo, so the default goes on first. If
  // both combo flags are set, the bomb sprite wins.
  plane->SetDefaultSprite();
  if (isFireworkCombo) plane->SetFireworkSprite();
  if (isBombCombo) plane->SetBombSprite();

  // The landing point is fixed at launch, and the landing is marked at once, before take-off, so
  // planes launched in the meantime can take it into account.
  const Vec3 target = GetPlaneTargetGlobalPosition(targetPosition);
  const Action unmarkLanding = MarkLanding(targetPosition);
  const std::string key = Hold(effect, "Plane", startPosition);
  // The hit comes first, while the turn is still held and the target still marked. The mark is
  // lifted only after that, and the plane, which the hit may still want to hide, is pooled near
  // the end.
  const Action land = [=] {
    Notify(onTargetReach);
    Notify(onComplete);
    Release(key);
    Notify(unmarkLanding);
    Pool::Despawn(effect);
    Pool::Despawn(takeOff);
  };
  plane->RegisterStartWaveEvent(startWave);
  plane->RegisterStartSelfSquareShineEvent(selfSquareShine);
  plane->RegisterStartDestroyEvent(startDestroy);
  // The spline is picked by the step between the squares, while the flight ends at the world
  // point, which can lie off the target square for a pie.
  plane->RegisterTakeOffEvent([=] { plane->Fly(targetPosition - startPosition, target, land); });
  plane->RegisterStartFallEvent(startFall);
  return effect;
}

// A square glows; a block is told of the coming hit, so that other planes choose otherwise. Gives what undoes
// it.
PowerUpAnimationHelper::Action PowerUpAnimationHelper::MarkLanding(SquarePosition target) {
  BlockModel* block = BlockManager::Instance->GetBlock(target);
  if (!block) {
    const Effect glow = SpawnEffect(planeLandingGlowTemplate, WorldPositionOf(target), "PlaneLanding");
    return [glow] { Pool::Despawn(glow); };
  }
  using enum BlockType;
  // Blocks of other types get neither glow nor commit, so the caller is handed an empty action.
  if (block->type != CupcakeBlock && block->type != SmoothieBlock && block->type != PieBlock) return nullptr;
  // CommitDecrease runs here, as the action is built, and not when it is called. The action only
  // keeps the id, to take back this one commit and leave those of other planes.
  return LevelLife::Guard([block, commitId = block->CommitDecrease()] { block->RemoveCommit(commitId); });
}

// A pie is hit at the middle of its squares, raised by half a unit. Four squares centred on x 1
// and 2 and y 3 and 4 average to (1.5, 3.5), which gives (1.5, 4). Other targets use the square's
// own position.
Vec3 PowerUpAnimationHelper::GetPlaneTargetGlobalPosition(SquarePosition targetPosition) {
  const BlockModel* block = BlockManager::Instance->GetBlock(targetPosition);
  if (!block || block->type != BlockType::PieBlock) return WorldPositionOf(targetPosition);
  Vec3 sum(0);
  for (const SquarePosition square : block->templatePositions) sum += WorldPositionOf(square);
  return sum / static_cast<float>(block->templatePositions.size()) + Vec3(0, 0.5f, 0);
}

void PowerUpAnimationHelper::AnimatePlaneTargetDestroy(Effect plane, SquarePosition startPosition,
                                                       SquarePosition targetPosition) {
  SpawnEffect(planeTargetDestroyAnimationTemplate, GetPlaneTargetGlobalPosition(targetPosition), "Destroy");
  // The plane is only hidden here. Returning it to the pool stays with the landing action made in
  // AnimatePlane.
  plane->Get<PlaneAnimationComponent>()->DisableVisuals();
  const Effect debris = SpawnEffect(planeDestroyAnimationTemplate, WorldPositionOf(targetPosition));
  // The debris is turned along the straight line from start to target, whatever curve the plane
  // flew.
  debris->localEuler.z = (targetPosition - startPosition).Angle();
}

// Timers set the pace here, not the clip. With an interval of 2, `nearEnd` runs at 0.3 s,
// `noTarget` and the change to the stop state come at 2 s, and the end at 3 s. An interval under
// 0.3 would put `noTarget` before `nearEnd`.
void PowerUpAnimationHelper::AnimateRainbow(SquarePosition position, float intervalOverride, Action nearEnd,
                                            Action noTarget, Action onComplete) {
  After(0.3f, std::move(nearEnd));
  After(intervalOverride, std::move(noTarget));
  const Effect effect =
      SpawnEffect(rainbowAnimationTemplate, WorldPositionOf(position), "Rainbow_powerUp_Start");
  const std::string key = Hold(effect, "Rainbow", position);
  After(intervalOverride, [effect] { PlayState(*effect->Get<Animator>(), "Rainbow_powerUp_Stop"); });
  // The added second leaves the stop state time to play. The key is given back after `onComplete`,
  // so what that starts can take its own hold first.
  After(intervalOverride + 1, [=] {
    Pool::Despawn(effect);
    Notify(onComplete);
    Release(key);
  });
}

void PowerUpAnimationHelper::AnimateRainbowTrail(SquarePosition from, SquarePosition to, Action onComplete) {
  const Effect beam = SpawnEffect(rainbowTrailTemplate, WorldPositionOf(from));
  const auto pace = beam->Get<RainbowTrailAnimationComponent>();
  const float delay = Random::Range(pace->randomDelayMin, pace->randomDelayMax);
  // The velocity is in squares a second: a beam over 3 columns and 4 rows covers 5 squares, and at
  // 10 a second takes 0.5 s.
  const float seconds = Magnitude(to.col - from.col, to.row - from.row) / pace->trailVelocity;
  // Hidden during its random delay; SendBeam switches it on when the move starts.
  beam->SetActive(false);
  SendBeam(beam, from, to, delay, seconds, std::move(onComplete));
}

// No delay, and 0.25 s whatever the distance, so beams sent together also arrive together.
void PowerUpAnimationHelper::AnimateRainbowTrailFast(SquarePosition from, SquarePosition to,
                                                     Action onComplete) {
  SendBeam(SpawnEffect(rainbowTrailTemplate, WorldPositionOf(from)), from, to, 0, 0.25f,
           std::move(onComplete));
}

void PowerUpAnimationHelper::SendBeam(Effect beam, SquarePosition from, SquarePosition to, float delay,
                                      float seconds, Action onComplete) {
  const auto settings = beam->Get<RainbowTrailAnimationComponent>();
  // Drops what the trail still holds from an earlier use of the pooled beam.
  settings->trailRenderer->Clear();
  // The key names both ends, as many beams may leave one square. It is taken before the delay, so
  // the turn also waits for beams that have not started.
  const std::string key =
      AnimationTracker::Instance->RegisterAnimation(beam, "RainbowTrail" + from.Label() + to.Label());
  tween::Move(beam, WorldPositionOf(to), seconds)
      .SetEase(Ease::Linear)
      .SetDelay(delay)
      .OnStart(beam, [beam] { beam->SetActive(true); })
      .OnComplete(LevelLife::Owner(), [=] {
        Notify(onComplete);
        Release(key);
        // The beam stays in place for a while after its hit, but by then the key is back and the
        // turn no longer waits for it.
        After(settings->destroyDelay, [beam] { Pool::Despawn(beam); });
      });
}

void PowerUpAnimationHelper::AnimateBombBomb(SquarePosition position, SquarePosition diff,
                                             WaveAction startWaveClose, WaveAction startWaveAway,
                                             Action selfSquareShine, Action firstDestroyPhase,
                                             Action secondDestroyPhase, Action thirdDestroyPhase,
                                             Action fourthDestroyPhase, Action fifthShakePhase,
                                             Action startFall, Action onComplete) {
  const Effect effect = SpawnEffect(comboBombBombAnimationTemplate, WorldPositionOf(position), "BombBomb");
  const std::string key = Hold(effect, "BombBomb", position);
  // Two components on the same effect share the work: this one reports only the outward wave, and
  // the relay below reports the rest.
  effect->Get<BombBombAnimationShakeAwayComponent>()->RegisterStartWaveAwayEvent(startWaveAway);
  const auto relay = effect->Get<BombBombAnimationComponent>();
  relay->RegisterStartWaveCloseEvent(startWaveClose);
  relay->RegisterStartSelfSquareShineEvent(selfSquareShine);
  relay->RegisterFirstDestroyPhaseEvent(firstDestroyPhase);
  relay->RegisterSecondDestroyPhaseEvent(secondDestroyPhase);
  relay->RegisterThirdDestroyPhaseEvent(thirdDestroyPhase);
  relay->RegisterFourthDestroyPhaseEvent(fourthDestroyPhase);
  relay->RegisterFifthShakePhaseEvent(fifthShakePhase);
  relay->RegisterStartFallEvent(startFall);
  relay->RegisterAnimationCompleteEvent(EndCombo(effect, key, std::move(onComplete)));
}

void PowerUpAnimationHelper::AnimateComboBombFirework(SquarePosition position, SquarePosition diff,
                                                      WaveAction startWave, Action horizontalFireworkPrimary,
                                                      Action horizontalFireworkSecondary,
                                                      Action verticalFireworkPrimary,
                                                      Action verticalFireworkSecondary, Action onComplete) {
  const Effect effect =
      SpawnEffect(comboBombFireworkAnimationTemplate, WorldPositionOf(position), "BombFirework");
  // For the turn below, a downward swap has the angle -90, and adding 90 leaves the clip as it is;
  // a swap to the right, at 0, turns it by 90. Where there is no step angle, -90 stands in and the
  // clip is not turned.
  const std::string key = Hold(effect, "BombFirework", position);
  // The clip shows a swap downward.
  effect->localEuler.z = StepAngle(diff).value_or(-90) + 90;
  const auto relay = effect->Get<BombFireworkAnimationComponent>();
  relay->RegisterStartWaveEvent(startWave);
  relay->RegisterHorizontalFireworkPrimaryEvent(horizontalFireworkPrimary);
  relay->RegisterHorizontalFireworkSecondaryEvent(horizontalFireworkSecondary);
  relay->RegisterVerticalFireworkPrimaryEvent(verticalFireworkPrimary);
  relay->RegisterVerticalFireworkSecondaryEvent(verticalFireworkSecondary);
  relay->RegisterAnimationCompleteEvent(EndCombo(effect, key, std::move(onComplete)));
}

void PowerUpAnimationHelper::AnimateFireworkFirework(SquarePosition primaryPosition,
                                                     SquarePosition secondaryPosition, Action startFireworks,
                                                     WaveAction startWave) {
  // The effect sits on the secondary square, and its turn is measured from there back to the
  // primary one. For a swap to the left the primary lies to the right, so the angle is 0 and the
  // clip plays unturned.
  const Effect effect = SpawnEffect(comboFireworkFireworkAnimationTemplate,
                                    WorldPositionOf(secondaryPosition), "ComboFireworkFirework");
  const std::string key = Hold(effect, "FireworkFirework", secondaryPosition);
  const auto relay = effect->Get<FireworkFireworkAnimationComponent>();
  // The clip shows a swap to the left.
  if (const auto angle = StepAngle(primaryPosition - secondaryPosition)) {
    effect->localEuler.z = *angle;
    relay->RotateParticles(*angle);
  }
  relay->RegisterStartFireworksEvent(startFireworks);
  relay->RegisterStartWaveEvent(startWave);
  // The caller has no action for the end, but EndCombo is still needed to give back the key and
  // the node.
  relay->RegisterAnimationCompleteEvent(EndCombo(effect, key, nullptr));
}

void PowerUpAnimationHelper::AnimatePlanePlane(SquarePosition startPosition, WaveAction startWave,
                                               Action selfSquareShine, Action startDestroy, Action startFall,
                                               engine::Action<float, float> takeOff, Action onComplete) {
  const Effect effect =
      SpawnEffect(comboPlanePlaneAnimaitonTemplate, WorldPositionOf(startPosition), "ComboPlanePlane");
  const std::string key = Hold(effect, "PlanePlaneTakeOff", startPosition);
  const auto relay = effect->Get<PlaneAnimationComponent>();
  relay->Reset();
  relay->RegisterStartWaveEvent(startWave);
  relay->RegisterStartSelfSquareShineEvent(selfSquareShine);
  relay->RegisterStartDestroyEvent(startDestroy);
  // This plane never flies itself. At take-off it hands over its two delays, 0.25 and 0.15 s
  // unless set otherwise, and the caller sends the real planes. The effect then ends with its clip
  // and not with a landing.
  relay->RegisterTakeOffEvent(
      [=] { Notify(takeOff, relay->ComboNormalDelayBetween, relay->ComboBoosterDelayBetween); });
  relay->RegisterStartFallEvent(startFall);
  relay->RegisterAnimationCompleteEvent(EndCombo(effect, key, std::move(onComplete)));
}

Ref<RainbowRainbowAnimationComponent> PowerUpAnimationHelper::AnimateRainbowRainbow(SquarePosition from,
                                                                                    SquarePosition to,
                                                                                    Action nearEnd,
                                                                                    Action onComplete) {
  const Effect effect =
      SpawnEffect(comboRainbowRainbowAnimationTemplate, WorldPositionOf(to), "ComboRainbowRainbowAnim_Start");
  const std::string key = Hold(effect, "RainbowRainbow", to);
  const auto relay = effect->Get<RainbowRainbowAnimationComponent>();
  if (const auto angle = StepAngle(to - from)) {
    effect->localEuler.z = *angle;
    // The sprites get the opposite turn, to cancel that of the node: a swap upward turns the
    // effect by 90 and the sprites by -90.
    relay->RotateSprites(-*angle);
  }
  relay->RegisterDestroyPhaseEvent(nearEnd);
  relay->RegisterAnimationCompleteEvent(EndCombo(effect, key, std::move(onComplete)));
  // The relay belongs to the pooled effect, so it should not be used once `onComplete` has run, as
  // the node is despawned right after.
  return relay;
}

}  // namespace Match3
