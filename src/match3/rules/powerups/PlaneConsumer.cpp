/*
 * Launches planes, alone, carrying a power-up, or as a squadron. Each claims a target, which stays
 * in selectedPlaneTargets until the landing so that later planes pick other squares, and then
 * hands its callbacks to the animation. The squares around the start are locked before a target is
 * claimed, blasted with gravity held back, and left to fall by a later callback. Each unlock has
 * to use the label of its lock, even where the two are in different methods.
 */
#include "match3/rules/powerups/PlaneConsumer.h"

#include "match3/model/gravity/GravityManager.h"
#include "match3/model/spreading/CarpetManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/powerups/Blast.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/pieces/ContainerController.h"

namespace Match3 {
namespace {

// A plane's landing is handed to the animation before the animation has made the plane.
using PlaneSlot = std::shared_ptr<engine::Ref<engine::Node>>;

PlaneSlot NewPlaneSlot() { return std::make_shared<engine::Ref<engine::Node>>(); }

bool HasDoublePlanes() { return BoosterManager::Instance->IsDoublePlaneActive(); }

std::string TargetLabel(SquarePosition start) { return start.Label() + "ConsumePlaneTarget"; }
std::string ExplosionLabel(SquarePosition start) { return start.Label() + "ConsumePlaneExplosion"; }

WaveAction ShakeAway(SquarePosition center) {
  return LevelLife::Guard([center](const ContainerShakeAwayParameters& wave) {
    // The delay is the reciprocal of the parameter, so a larger value starts the shake sooner. The
    // neighbours are looked up after the delay, so the pieces that are there by then get shaken.
    After(1 / wave.timeDelayParameter, [=] {
      for (const SquarePosition position : Playable(Around(center, SquarePosition::EightNeighbours))) {
        if (const auto view = MovableViewAt(position)) view->AnimateShakeAway(center, position, wave);
      }
    });
  });
}

// All squares share one source id. Carpet is tried on each square before it is hit, and gravity is
// held back until the fall callback runs.
void BlastTakeOff(SquarePosition start, const Positions& squares) {
  const int sourceId = IdGenerator::GetNewId();
  for (const SquarePosition position : squares) {
    CarpetManager::Instance->TryCreateCarpet(start, position);
    PowerUpManager::Instance->TriggerByPlane(sourceId, position, /*checkGravity=*/false);
  }
}

void TakeOff(SquarePosition start, const Positions& squares, const std::string& label) {
  BlastTakeOff(start, squares);
  BoardManager::Instance->UnlockSquares(squares, label);
  WallManager::Instance->TriggerBaseWallPositions(start);
}

engine::Action<> FallOf(const Positions& squares) {
  return LevelLife::Guard([squares] { GravityManager::Instance->CheckSquareGravities(squares); });
}

void HitTarget(SquarePosition target, bool checkGravity) {
  PowerUpManager::Instance->TriggerByPlane(IdGenerator::GetNewId(), target, checkGravity);
}

}  // namespace

Positions PlaneConsumer::GetPlaneTriggerPositions(SquarePosition position) {
  using P = SquarePosition;
  // A plane in a corner of the board keeps at most three of the five: its own square and two
  // neighbours.
  return Playable(Around(position, std::array{P::Self, P::Up, P::Down, P::Left, P::Right}));
}

Positions PlaneConsumer::GetPlanePlaneTriggerPositions(SquarePosition position) {
  return Playable(Around(position, SquarePosition::EightNeighbours));
}

SquarePosition PlaneConsumer::ClaimTarget(SquarePosition position) {
  const SquarePosition target = GetTargetForPlane(position);
  // GetTargetForPlane skips claimed squares, so planes in the air go to different ones as long as
  // a free square is left.
  selectedPlaneTargets.insert(target.hash);
  return target;
}

void PlaneConsumer::Land(SquarePosition target, bool hasCarpet) {
  // The claim is dropped before the hit, so that planes launched from then on may choose the
  // square again.
  selectedPlaneTargets.erase(target.hash);
  if (hasCarpet) CarpetManager::Instance->CreateCarpetAt(target);
}

void PlaneConsumer::ConsumePlane(SquarePosition position) {
  const Positions squares = GetPlaneTriggerPositions(position);
  // Locked before the plane picks its target, as GetTargetForPlane skips locked squares and so
  // cannot choose one that the take-off blasts. The unlock is in SinglePlane's take-off, under the
  // same label.
  BoardManager::Instance->LockSquares(squares, ExplosionLabel(position));
  SinglePlane(position, squares);
  // The booster's second plane gets no squares, since the first one blasts and releases them. It
  // claims its target only when it starts, and so sees the first one's claim if that is still
  // flying.
  if (HasDoublePlanes()) After(0.15f, [=, this] { SinglePlane(position, {}); });
}

void PlaneConsumer::SinglePlane(SquarePosition position, Positions positionsToRemove) {
  const SquarePosition target = ClaimTarget(position);
  if (StateManager::Instance->state != BoardState::Complete)
    BoardManager::Instance->LockSquare(target, TargetLabel(position));
  // The target is part of the key because two planes may leave the same square.
  const std::string key =
      AnimationTracker::Instance->RegisterAnimation(position.Label() + " Plane " + target.Label());
  // Read before the take-off, which may change the carpet, and then kept for the landing.
  const bool hasCarpet = CarpetManager::Instance->HasCarpet(position);
  const PlaneSlot plane = NewPlaneSlot();

  const auto takeOff =
      LevelLife::Guard([=] { TakeOff(position, positionsToRemove, ExplosionLabel(position)); });
  const auto land = LevelLife::Guard([=, this] {
    BoardManager::Instance->UnlockSquare(target, TargetLabel(position));
    PowerUpAnimations().AnimatePlaneTargetDestroy(*plane, position, target);
    Land(target, hasCarpet);
    HitTarget(target, /*checkGravity=*/true);
    // Unregistered only after the hit, so the plane counts as running until it has struck.
    AnimationTracker::Instance->UnregisterAnimation(key);
  });
  *plane =
      PowerUpAnimations().AnimatePlane(position, target, /*showTakeOffAnimation=*/true, /*isBombCombo=*/false,
                                       /*isFireworkCombo=*/false, ShakeAway(position), ShineOf(position),
                                       takeOff, FallOf(positionsToRemove), GravityCheckOf(position), land);
}

void PlaneConsumer::ConsumePlaneFirework(DropType fireworkType, SquarePosition comboPosition) {
  CarryPowerUp(comboPosition, fireworkType);
}

void PlaneConsumer::ConsumePlaneBomb(SquarePosition comboPosition) {
  CarryPowerUp(comboPosition, DropType::Bomb);
}

void PlaneConsumer::CarryPowerUp(SquarePosition position, DropType cargo) {
  const bool isBomb = cargo == DropType::Bomb;
  const Positions squares = GetPlaneTriggerPositions(position);
  const std::string label =
      position.Label() + (isBomb ? "ConsumePlaneBombTarget" : "ConsumePlaneFireworkTarget");
  // As in ConsumePlane, the lock comes first to keep the take-off squares from being chosen.
  BoardManager::Instance->LockSquares(squares, label);
  const SquarePosition target = ClaimTarget(position);
  BoardManager::Instance->LockSquare(target, TargetLabel(position));
  const bool hasCarpet = CarpetManager::Instance->HasCarpet(position);
  // The cargo's target is claimed by now, so the booster's extra plane looks for another square.
  // It carries no power-up and gets no squares to blast.
  if (HasDoublePlanes()) SinglePlane(position, {});

  const auto takeOff = LevelLife::Guard([=] {
    TakeOff(position, squares, label);
    TriggerRouter::Trigger(position, TriggerSource::PowerUp, DropType::Plane);
  });
  const auto land = LevelLife::Guard([=, this] {
    BoardManager::Instance->UnlockSquare(target, TargetLabel(position));
    Land(target, hasCarpet);
    // Gravity is left out of this hit, because the carried power-up goes off on the same square
    // right after it.
    if (BareDropAt(target)) HitTarget(target, /*checkGravity=*/false);
    if (isBomb) return BombConsumer::ConsumeBomb(target);
    FireworkConsumer::ConsumeFireworkPowerUp(target, cargo, /*fromCombo=*/true);
  });
  PowerUpAnimations().AnimatePlane(position, target, /*showTakeOffAnimation=*/true, isBomb, !isBomb,
                                   ShakeAway(position), ShineOf(position), takeOff, FallOf(squares),
                                   GravityCheckOf(position), land);
}

void PlaneConsumer::ConsumePlanePlane(SquarePosition primaryPosition, SquarePosition comboPosition) {
  const Positions squares = GetPlanePlaneTriggerPositions(comboPosition);
  const std::string label = primaryPosition.Label() + " " + TargetLabel(comboPosition);
  BoardManager::Instance->LockSquares(squares, label);
  const bool hasCarpet = CarpetManager::Instance->HasCarpet(comboPosition);

  const auto blast = LevelLife::Guard([=] {
    BlastTakeOff(comboPosition, squares);
    WallManager::Instance->TriggerBaseWallPositions(comboPosition);
    WallManager::Instance->TriggerFirstRingWallPositions(comboPosition);
    TriggerRouter::Trigger(comboPosition, TriggerSource::PowerUp, DropType::Plane);
  });
  const auto fall = LevelLife::Guard([=] {
    BoardManager::Instance->UnlockSquares(squares, label);
    GravityManager::Instance->CheckSquareGravities(squares);
    MatchManager::Instance->CheckLocalMatches(squares);
  });
  const auto takeOff = LevelLife::Guard([=, this](float normalDelay, float boosterDelay) {
    // With spacing s, three planes start at 0, s and 2s; the booster makes it five, the last at
    // 4s. Each claims its target at its own start, and so finds the claims of the earlier ones
    // still in flight.
    const auto [count, spacing] = HasDoublePlanes() ? std::pair(5, boosterDelay) : std::pair(3, normalDelay);
    for (int i = 0; i < count; ++i)
      After(static_cast<float>(i) * spacing, [=, this] { SquadronPlane(comboPosition, hasCarpet); });
  });
  PowerUpAnimations().AnimatePlanePlane(comboPosition, ShakeAway(comboPosition), ShineOf(comboPosition),
                                        blast, fall, takeOff, GravityCheckOf(comboPosition));
}

// One of the fast planes that two planes make. It blasts nothing, and does not lock its target.
void PlaneConsumer::SquadronPlane(SquarePosition position, bool hasCarpet) {
  // The claim alone reserves the square, and the plane is not registered with the
  // AnimationTracker. `hasCarpet` was read once, before the blast, for the whole squadron.
  const SquarePosition target = ClaimTarget(position);
  const PlaneSlot plane = NewPlaneSlot();
  const auto land = LevelLife::Guard([=, this] {
    PowerUpAnimations().AnimatePlaneTargetDestroy(*plane, position, target);
    Land(target, hasCarpet);
    HitTarget(target, /*checkGravity=*/true);
  });
  *plane = PowerUpAnimations().AnimatePlane(position, target, /*showTakeOffAnimation=*/false,
                                            /*isBombCombo=*/false, /*isFireworkCombo=*/false, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, land, /*fast=*/true);
}

}  // namespace Match3
