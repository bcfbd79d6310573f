/*
 * Builds callbacks for effect clips and makes obstacles and blocks near a blast tremble. The
 * callbacks copy their squares, so they can be kept and run later, while the two shake functions
 * act at once.
 */
#include "match3/rules/powerups/Blast.h"

#include "match3/model/blocks/BlockController.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/obstacles/kinds/CandleObstacleController.h"

namespace Match3 {

engine::Action<> ShineOf(SquarePosition position) {
  return LevelLife::Guard([position] { BoardManager::Instance->AnimateSquareView(position); });
}

engine::Action<> GravityCheckOf(SquarePosition position) {
  return LevelLife::Guard([position] { GravityManager::Instance->CheckSquareGravity(position); });
}

// The center and offset are fixed here; the wave parameters arrive only when the clip calls.
WaveAction ShockWaveFrom(SquarePosition center, engine::Vec3 offset) {
  return LevelLife::Guard([=](const ContainerShakeAwayParameters& wave) {
    PowerUpManager::Instance->ShakeAllClose(center, wave, offset);
  });
}

void ShakeObstacleAt(SquarePosition position, SquarePosition source, SquarePosition direction) {
  const auto view = ObstacleManager::Instance->GetPriorController(position);
  if (!view) return;
  const ObstacleType type = PriorObstacleAt(position)->type;
  // Only the candle uses the source and direction. Chains and garlands play their click animation,
  // and other obstacles stay still.
  if (type == ObstacleType::Candle1) {
    view.As<CandleObstacleController>()->AnimateFireworkShake(position, source, direction);
  } else if (GetBaseType(type) == ObstacleType::Chain1 || ObstacleManager::IsGarland(type)) {
    view->AnimateClick();
  }
}

void ShakeBlockAt(SquarePosition position) {
  const BlockModel* block = BlockManager::Instance->GetBlock(position);
  // Squares without a block are passed over, as are blocks without a view below.
  if (!block || block->type == BlockType::PieBlock) return;
  if (const auto view = BlockManager::Instance->GetBlockController(block)) view->AnimateClick();
}

}  // namespace Match3
