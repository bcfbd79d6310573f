#pragma once

#include <set>

#include "engine/scene/Node.h"
#include "match3/rules/powerups/BombConsumer.h"
#include "match3/rules/powerups/FireworkConsumer.h"
#include "match3/rules/powerups/PlaneConsumer.h"
#include "match3/rules/powerups/RainbowConsumer.h"

namespace Match3 {

class PowerUpAnimationHelper;
struct ContainerShakeAwayParameters;

// Fires power-ups and combos through their consumers, and is the way by which every effect reaches a square.
class PowerUpManager : public engine::Component {
 public:
  static inline engine::Ref<PowerUpManager> Instance;

  static bool IsPowerUp(DropType type) { return Match3::IsPowerUp(type); }
  static bool IsPowerUp(SquarePosition position) { return IsPowerUp(GetPowerUpType(position)); }
  // The type of whatever drop is there, or None.
  static DropType GetPowerUpType(SquarePosition position);
  static int GetPowerUpPriority(DropType type);

  void Fields(engine::Archive& a) override;
  void Clear();

  // Both tell whether something was fired. The first leaves a power-up alone that is still appearing; the
  // second takes the drop that it was swapped with.
  bool UsePowerUp(SquarePosition position);
  bool UsePowerUp(SquarePosition position, DropType selectedType);
  // Happens at `secondary`, the square that the swipe moved onto.
  void UseCombo(SquarePosition primary, SquarePosition secondary);

  // One square reached by an effect.
  void TriggerByPowerUp(int sourceId, SquarePosition position, DropType sourceType,
                        std::string_view sourceLabel, bool checkGravity);
  void TriggerByBomb(int sourceId, int stage, SquarePosition bombPosition, SquarePosition position);
  void TriggerByFirework(int sourceId, SquarePosition fireworkPosition, SquarePosition position,
                         bool checkGravity);
  void TriggerByPlane(int sourceId, SquarePosition position, bool checkGravity);
  void TriggerByRainbowRainbow(int sourceId, SquarePosition comboPosition, SquarePosition position);

  // Sends a shock wave over the board.
  void ShakeAllClose(SquarePosition center, const ContainerShakeAwayParameters& parameters,
                     engine::Vec3 offset = engine::Vec3(0));

  void SetMergeLock(SquarePosition position) { mergeLocks.insert(position.hash); }
  void RemoveMergeLock(SquarePosition position) { mergeLocks.erase(position.hash); }
  bool HasMergeLock(SquarePosition position) const { return mergeLocks.contains(position.hash); }

  engine::Ref<PowerUpAnimationHelper> powerUpAnimationHelper;
  PlaneConsumer planeConsumer;

 private:
  void OnAwake() override { Instance = this; }

  bool Consume(SquarePosition position, DropType type, DropType selectedType);
  void ConsumeCombo(SquarePosition primary, SquarePosition secondary, DropType lower, DropType higher);
  // True when the caller is to destroy the square's drop.
  bool TriggerControl(int sourceId, SquarePosition position, bool checkGravity, DropType sourceType);

  std::set<int> mergeLocks;
};

}  // namespace Match3
