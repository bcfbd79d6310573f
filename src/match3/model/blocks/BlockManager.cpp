/*
 * Keeps the blocks of the board, which cover several squares each, and carries them from creation
 * through hits to removal. One map leads from every covered square to the shared model, another
 * from the model to its controller. Models are registered first and get their objects later, so a
 * block can be found by square before it is visible. On the last hit the squares are freed in the
 * map at once, while the controller stays until its animation completes.
 */
#include "match3/model/blocks/BlockManager.h"

#include "match3/model/blocks/BlockController.h"
#include "match3/model/blocks/BlockModelFactory.h"
#include "match3/model/board/BoardObjects.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/level/LevelData.h"
#include "match3/model/level/LevelLife.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/borders/GarlandBorderController.h"
#include "match3/view/pieces/ContainerController.h"

namespace Match3 {
namespace {

// Locking and unlocking must build the same text, as the label is what pairs them.
std::string LockLabel(SquarePosition position) { return position.Label() + " BlockRemove"; }

// Hides what lies under a block on one square; a square without a container still has its ice
// hidden.
void Cover(SquarePosition position) {
  if (const auto container = ContainerManager::Instance->GetContainerController(position))
    container->node->SetActive(false);
  GnomeManager::Instance->HideIce(position);
}

// Undoes Cover once the block is gone. The obstacle views are refreshed after their container is
// active again, to show their present state.
void Uncover(SquarePosition position) {
  GnomeManager::Instance->CheckGnomeView(position);
  ObstacleManager::Instance->garlandBorderController->UpdateBordersAt(position);
  if (const auto container = ContainerManager::Instance->GetContainerController(position)) {
    container->node->SetActive(true);
    for (const auto& [model, obstacle] : container->obstacleControllers) obstacle->UpdateView();
  }
  GnomeManager::Instance->ShowIce(position);
}

}  // namespace

ENGINE_COMPONENT(BlockManager);

void BlockManager::Fields(engine::Archive& a) {
  a("blockTransformRoot", blockTransformRoot);
  a("itemTransformRoot", itemTransformRoot);
  a("cupcakeBlockTemplate", cupcakeBlockTemplate);
  a("smoothieBlockTemplate", smoothieBlockTemplate);
  a("tableClothBlockTemplate", tableClothBlockTemplate);
  a("pieBlockTemplate", pieBlockTemplate);
  a("iceCreamMachineTemplate", iceCreamMachineTemplate);
}

void BlockManager::InitLevel(const LevelModel& levelModel) {
  // Makes objects only. The models must have been registered through the Create methods before, or
  // no square would lead to them.
  for (BlockModel* block : levelModel.blocks) CreateBlockObjectFromModel(block);
}

void BlockManager::Clear() {
  DespawnChildren(*blockTransformRoot);
  DespawnChildren(*itemTransformRoot);
  // The maps hold plain pointers and references to what belonged to the level, so they are emptied
  // together with the objects.
  blockModels.clear();
  blockControllers.clear();
}

BlockModel* BlockManager::CreateBlockModel(const BlockData& data) {
  if (data.blockType == BlockType::None) return nullptr;
  BlockModel* block = BlockModelFactory::Create(data);
  Register(block);
  return block;
}

TableClothBlockModel* BlockManager::CreateTableClothBlockModel(const TableClothData& data) {
  TableClothBlockModel* cloth = BlockModelFactory::CreateTableCloth(data);
  Register(cloth);
  return cloth;
}

// Every covered square points to the same model and gets a placeholder obstacle, so a block of 2
// by 2 squares adds four entries and four placeholders.
void BlockManager::Register(BlockModel* block) {
  for (const SquarePosition position : block->templatePositions) {
    blockModels.emplace(position, block);
    ObstacleManager::Instance->CreateObstacleModel(position.Square(), ObstacleType::BlockPlaceholder);
  }
}

void BlockManager::CreateBlockObjectFromModel(BlockModel* model) {
  const auto controller =
      SpawnAt(GetBlockTemplate(model->type), model->mainPosition, blockTransformRoot)->Get<BlockController>();
  controller->SetModel(model);
  controller->SetOrderLayer(model->mainPosition);
  // Hits look the controller up here and use it unchecked, so each block needs this entry before
  // its first hit.
  blockControllers.emplace(model, controller);
  for (const SquarePosition position : model->templatePositions) Cover(position);
}

// Adds a block in the middle of a level. The model comes first because it creates the
// placeholders, whose objects are made next; the block's own object comes last and covers them.
// Type None adds nothing.
void BlockManager::CreateBlock(SquarePosition position, BlockType type, int itemAmount) {
  BlockModel* block = CreateBlockModel({position.col, position.row, type, itemAmount});
  if (!block) return;
  ObstacleManager& obstacles = *ObstacleManager::Instance;
  for (const SquarePosition covered : block->templatePositions) {
    obstacles.CreateObstacleObjectFromModel(covered, obstacles.GetPriorObstacle(covered), false);
  }
  CreateBlockObjectFromModel(block);
}

BlockManager::TemplateRef BlockManager::GetBlockTemplate(BlockType type) const {
  switch (type) {
    case BlockType::CupcakeBlock:
      return cupcakeBlockTemplate;
    case BlockType::SmoothieBlock:
      return smoothieBlockTemplate;
    case BlockType::TableClothBlock:
      return tableClothBlockTemplate;
    case BlockType::PieBlock:
      return pieBlockTemplate;
    case BlockType::IceCreamMachineBlock:
      return iceCreamMachineTemplate;
    default:
      return nullptr;
  }
}

BlockModel* BlockManager::GetBlock(SquarePosition position) const {
  const auto found = blockModels.find(position);
  return found == blockModels.end() ? nullptr : found->second;
}

std::vector<BlockModel*> BlockManager::GetBlocks(BlockType type) const {
  std::vector<BlockModel*> blocks;
  for (const auto& [position, block] : blockModels) {
    // A block has an entry for each of its squares, and the test for the main one lists it once.
    if (block->type == type && position == block->mainPosition) blocks.push_back(block);
  }
  return blocks;
}

engine::Ref<BlockController> BlockManager::GetBlockController(const BlockModel* block) const {
  const auto found = blockControllers.find(block);
  return found == blockControllers.end() ? nullptr : found->second;
}

// Takes one hit at any square of a block. Pass means there is no block, and Deny that the block
// refuses the source or was hit too recently. A refused hit changes neither the durability nor the
// time of the last hit.
TriggerResult BlockManager::DecreaseBlockDurability(SquarePosition position, TriggerSource source,
                                                    int sourceId, DropType sourceType) {
  BlockModel* block = GetBlock(position);
  if (!block) return TriggerResult::Pass;
  if (!block->CheckTriggerSource(source, sourceId, sourceType)) return TriggerResult::Deny;
  const float now = engine::Time::SinceSceneLoad();
  // The time belongs to the block, so hits on different squares share the delay. With a delay of
  // 0.5 and a hit at 10.0, one at 10.4 is denied without extending the wait, and one at 10.5
  // counts.
  if (now - block->lastHitTime < block->triggerDelay) return TriggerResult::Deny;

  block->lastHitTime = now;
  // From 2 the durability falls to 1 and the block stays; from 1 it falls to 0 and the block is
  // destroyed.
  if (--block->durability > 0) {
    GetBlockController(block)->AnimateDecrease(sourceType);
  } else {
    DestroyBlock(block, sourceType);
  }
  return TriggerResult::Hit;
}

// Removes a block in two stages: the squares leave the maps now, while the refill and the return
// of the object wait for the callbacks of the animation.
void BlockManager::DestroyBlock(BlockModel* block, DropType sourceType) {
  const std::vector<SquarePosition>& squares = block->templatePositions;
  // The locks come before the obstacles are removed, so that no square can refill until the
  // animation reaches startFall.
  for (const SquarePosition position : squares)
    BoardManager::Instance->LockSquare(position, LockLabel(position));
  for (const SquarePosition position : squares) ObstacleManager::Instance->RemoveObstacle(position);

  const auto controller = GetBlockController(block);
  // Runs later and reads the positions through the model, which must therefore outlive the block's
  // entries in the map.
  const auto startFall = [block] {
    for (const SquarePosition position : block->templatePositions) {
      BoardManager::Instance->UnlockSquare(position, LockLabel(position));
    }
    // Asked only after all squares are unlocked, so that gravity sees the whole area open.
    GravityManager::Instance->CheckSquareGravities(block->templatePositions);
  };
  // Holds its own reference to the controller, and drops the map entry only here, so
  // GetBlockController still finds it during the animation.
  const auto onComplete = [this, block, controller] {
    engine::Pool::Despawn(controller->node);
    blockControllers.erase(block);
  };
  // The last hit plays its decrease too, before the destruction starts.
  controller->AnimateDecrease(sourceType);
  controller->AnimateDestroy(LevelLife::Guard(startFall), LevelLife::Guard(onComplete));

  // All entries go before any square is uncovered, so that GetBlock no longer finds the block
  // while the views below are refreshed.
  for (const SquarePosition position : squares) blockModels.erase(position);
  for (const SquarePosition position : squares) Uncover(position);
}

// Table cloths and ice cream machines have no goal of their own here and give None.
TargetType BlockManager::GetTargetTypeForBlock(BlockType type) {
  switch (type) {
    case BlockType::CupcakeBlock:
      return TargetType::Cupcake;
    case BlockType::SmoothieBlock:
      return TargetType::Smoothie;
    case BlockType::PieBlock:
      return TargetType::Pie;
    default:
      return TargetType::None;
  }
}

bool BlockManager::IsTarget(BlockType type) const {
  // Other types give false without asking the TargetManager.
  return (type == BlockType::CupcakeBlock || type == BlockType::SmoothieBlock) &&
         TargetManager::Instance->IsOpenTarget(GetTargetTypeForBlock(type));
}

}  // namespace Match3
