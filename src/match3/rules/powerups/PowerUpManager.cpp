/*
 * Hands a power-up, or a swapped pair, to its consumer, then books goals, sound and metrics and
 * discards the spent pieces. In the other direction, effects report the squares they reach through
 * the TriggerBy methods; TriggerControl decides what the hit means there, and only an ordinary
 * drop goes on to DropManager to be destroyed. Both directions meet where a hit on a stable
 * power-up calls UsePowerUp, which is how blasts chain. Merge locks hold a power-up back from such
 * hits, but not from the two-argument UsePowerUp.
 */
#include "match3/rules/powerups/PowerUpManager.h"

#include "engine/Engine.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/matching/TriggerRouter.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/powerups/PowerUpAnimationHelper.h"
#include "match3/view/sound/Match3SoundManager.h"
#include "session/progress/MetricsManager.h"

namespace Match3 {
namespace {

using enum DropType;

// Apart from the vertical firework, types are cast by number, so the power-up values of DropType
// and TargetType have to agree.
TargetType GoalOf(DropType powerUp) {
  return powerUp == FireworkVertical ? TargetType::Firework : TargetType(powerUp);
}

// Expects the pair sorted by priority: if `higher` is no rainbow, neither is, and a rainbow in
// `lower` means two of them.
void RegisterComboSound(DropType lower, DropType higher) {
  Match3SoundManager& sounds = *Match3SoundManager::Instance;
  if (higher != Rainbow) return sounds.RegisterPowerUpUse();
  if (lower != Rainbow) return sounds.RegisterRainbowCombo();
  sounds.RegisterRainbowRainbow();
}

}  // namespace

ENGINE_COMPONENT(PowerUpManager);

DropType PowerUpManager::GetPowerUpType(SquarePosition position) {
  const DropModel* drop = DropAt(position);
  return drop ? drop->type : None;
}

// ConsumeCombo relies on this order, not on the numbers themselves. Both firework directions share
// 30, so neither outranks the other.
int PowerUpManager::GetPowerUpPriority(DropType type) {
  switch (type) {
    case Plane:
      return 10;
    case Bomb:
      return 20;
    case FireworkHorizontal:
    case FireworkVertical:
      return 30;
    case Rainbow:
      return 40;
    default:
      return 0;
  }
}

void PowerUpManager::Fields(engine::Archive& a) { a("powerUpAnimationHelper", powerUpAnimationHelper); }

void PowerUpManager::Clear() {
  planeConsumer.Clear();
  mergeLocks.clear();
}

bool PowerUpManager::UsePowerUp(SquarePosition position) {
  return !HasMergeLock(position) && UsePowerUp(position, None);
}

bool PowerUpManager::UsePowerUp(SquarePosition position, DropType selectedType) {
  const DropModel* drop = DropAt(position);
  if (!drop || !Consume(position, drop->type, selectedType)) return false;

  TargetManager::Instance->AddToTarget(GoalOf(drop->type), 1);
  // A rainbow combined with a bomb can leave a dozen bombs, flagged by TurnIntoPowerUp. Each adds
  // to its goal as it fires, but sound and metrics were already booked once by UseCombo.
  if (!drop->isCreatedByCombo) {
    Match3SoundManager::Instance->RegisterPowerUpUse();
    quimbrell::MetricsManager::Instance->RecordPowerUpUse(drop->type);
  }
  DiscardContainerAt(position);
  if (StateManager::Instance->state == BoardState::Complete) {
    TargetManager::Instance->CreateCoinTween(position, CoinGiverType(drop->type));
  }
  return true;
}

bool PowerUpManager::Consume(SquarePosition position, DropType type, DropType selectedType) {
  const BoardState state = StateManager::Instance->state;
  switch (type) {
    case Bomb:
      BombConsumer::ConsumeBomb(position);
      return true;
    case FireworkHorizontal:
    case FireworkVertical:
      FireworkConsumer::ConsumeFireworkPowerUp(position, type, /*fromCombo=*/false);
      return true;
    case Plane:
      planeConsumer.ConsumePlane(position);
      return true;
    case Rainbow:
      // A rainbow holds the whole board, so a second one hit while the board is locked must not
      // start. It returns false and stays where it is.
      if (state != BoardState::Unlocked && state != BoardState::Complete) return false;
      RainbowConsumer::ConsumeRainbow(position, std::nullopt, selectedType);
      return true;
    default:
      return false;
  }
}

void PowerUpManager::UseCombo(SquarePosition primary, SquarePosition secondary) {
  const DropType primaryType = GetPowerUpType(primary), secondaryType = GetPowerUpType(secondary);
  // A blast may have fired one of the two while they were being swapped.
  if (!IsPowerUp(primaryType) || !IsPowerUp(secondaryType)) {
    // With one power-up left, that one fires alone. With none left, `secondary` is tried and
    // Consume refuses it.
    UsePowerUp(IsPowerUp(primaryType) ? primary : secondary, None);
    return;
  }

  // On equal priorities minmax gives the first as smallest and the last as largest, so a
  // horizontal and a vertical firework keep both their types and each is counted.
  const auto [lower, higher] = std::ranges::minmax({primaryType, secondaryType}, {}, GetPowerUpPriority);
  ConsumeCombo(primary, secondary, lower, higher);
  for (const DropType type : {lower, higher}) TargetManager::Instance->AddToTarget(GoalOf(type), 1);
  RegisterComboSound(lower, higher);

  quimbrell::MetricsManager& metrics = *quimbrell::MetricsManager::Instance;
  if (higher == Rainbow) metrics.RecordRainbowUse(lower);
  metrics.RecordPowerUpUse(primaryType);
  metrics.RecordPowerUpUse(secondaryType);
  metrics.RecordComboUse();
  DiscardContainerAt(primary);
  DiscardContainerAt(secondary);
}

// By priority: plane, bomb, firework, rainbow.
void PowerUpManager::ConsumeCombo(SquarePosition primary, SquarePosition secondary, DropType lower,
                                  DropType higher) {
  // The order of these tests matters. Past the rainbows, a plane as the higher type means two
  // planes; past the planes, a bomb as the higher type means two bombs; what falls through is two
  // fireworks. The rainbow calls take the squares in reverse order.
  if (lower == Rainbow) return RainbowConsumer::ConsumeRainbowRainbow(secondary, primary);
  if (higher == Rainbow) return RainbowConsumer::ConsumeRainbow(secondary, primary, lower);
  if (higher == Plane) return planeConsumer.ConsumePlanePlane(primary, secondary);
  if (lower == Plane && higher == Bomb) return planeConsumer.ConsumePlaneBomb(secondary);
  if (lower == Plane) return planeConsumer.ConsumePlaneFirework(higher, secondary);
  if (higher == Bomb) return BombConsumer::ConsumeBombBomb(primary, secondary);
  if (lower == Bomb) return FireworkConsumer::ConsumeBombFirework(primary, secondary);
  FireworkConsumer::ConsumeFireworkFirework(primary, secondary);
}

// An ordinary drop gets its goal tween, a power-up fires only when stable, and an empty square
// without an obstacle may be refilled. A drop that power-ups don't affect is left alone. In each
// of these cases the square itself is still triggered.
bool PowerUpManager::TriggerControl(int sourceId, SquarePosition position, bool checkGravity,
                                    DropType sourceType) {
  if (!position.IsPlayable()) return false;
  GravityManager& gravity = *GravityManager::Instance;
  const DropModel* drop = BareDropAt(position);
  const bool destroys = drop && !drop->isPowerUp && drop->affectedByPowerUp;

  if (destroys) {
    TargetManager::Instance->CreateTween(position, drop->type);
  } else if (drop && drop->isPowerUp) {
    if (gravity.IsStable(position)) UsePowerUp(position);
  } else if (!drop && !HasObstacleAt(position) && checkGravity) {
    gravity.CheckSquareGravity(position);
  }
  TriggerRouter::Trigger(position, TriggerSource::PowerUp, sourceId, sourceType);
  BoardManager::Instance->AnimateSquareView(position);
  // The hit may have freed a gnome, which takes the drop itself.
  return destroys && DropAt(position) == drop;
}

void PowerUpManager::TriggerByPowerUp(int sourceId, SquarePosition position, DropType sourceType,
                                      std::string_view sourceLabel, bool checkGravity) {
  if (!TriggerControl(sourceId, position, checkGravity, sourceType)) return;
  const std::string label = position.Label().append(sourceLabel);
  // The lock goes on before the destruction starts. Its callback unlocks first, so that the
  // gravity check meets a free square.
  BoardManager::Instance->LockSquare(position, label);
  const auto release = LevelLife::Guard([=] {
    BoardManager::Instance->UnlockSquare(position, label);
    if (checkGravity) GravityManager::Instance->CheckSquareGravity(position);
  });
  DropManager::Instance->DestroyDropByPowerUp(position, release, nullptr);
}

void PowerUpManager::TriggerByBomb(int sourceId, int stage, SquarePosition bombPosition,
                                   SquarePosition position) {
  if (!TriggerControl(sourceId, position, /*checkGravity=*/false, Bomb)) return;
  DropManager::Instance->DestroyDropByBomb(stage, bombPosition, position, nullptr, nullptr);
}

void PowerUpManager::TriggerByFirework(int sourceId, SquarePosition fireworkPosition, SquarePosition position,
                                       bool checkGravity) {
  if (!TriggerControl(sourceId, position, checkGravity, FireworkHorizontal)) return;
  // The offset carries the direction, as the source type is FireworkHorizontal either way: a
  // firework at column 4 that hits column 6 of its row passes (2, 0).
  const SquarePosition diff = position - fireworkPosition;
  DropManager::Instance->DestroyDropByFirework(position.Square(), diff.col, diff.row, nullptr, nullptr);
}

void PowerUpManager::TriggerByPlane(int sourceId, SquarePosition position, bool checkGravity) {
  if (!TriggerControl(sourceId, position, checkGravity, Plane)) return;
  const auto fall = LevelLife::Guard([=] {
    if (checkGravity) GravityManager::Instance->CheckSquareGravity(position);
  });
  DropManager::Instance->DestroyDropByPowerUp(position, fall, nullptr);
}

void PowerUpManager::TriggerByRainbowRainbow(int sourceId, SquarePosition comboPosition,
                                             SquarePosition position) {
  if (!TriggerControl(sourceId, position, /*checkGravity=*/false, Rainbow)) return;
  DropManager::Instance->DestroyDropByRainbowRainbow(comboPosition, position, nullptr, nullptr);
}

void PowerUpManager::ShakeAllClose(SquarePosition center, const ContainerShakeAwayParameters& parameters,
                                   engine::Vec3 offset) {
  for (const SquarePosition position : Playable(PositionsInPlay())) {
    // The eight neighbours move together.
    const float steps = center.SingleDistanceTo(position);
    const float distance = steps <= 1 ? steps : center.EuclideanDistanceTo(position);
    // With a timeDelayParameter of 10, a diagonal neighbour moves after 0.1 s, and a square two
    // columns and one row away after about 0.22 s. The view is looked up when the delay ends,
    // since another piece may stand there by then.
    After(distance / parameters.timeDelayParameter, [=] {
      if (const auto view = MovableViewAt(position))
        view->AnimateShakeClose(center, position, parameters, offset);
    });
  }
}

}  // namespace Match3
