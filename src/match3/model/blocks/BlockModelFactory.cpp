/*
 * Turns level data into block models. A table holds, for the block types with a fixed outline, the
 * model class, the trigger delay and the covered squares. The shape query and Create read the same
 * table, so a footprint looked up beforehand agrees with the squares a created block covers. Table
 * cloths take their own path, because their rectangle comes from the level data.
 */
#include "match3/model/blocks/BlockModelFactory.h"

#include <numeric>

#include "match3/model/gravity/SpawnPatternModel.h"
#include "match3/model/level/LevelLife.h"

namespace Match3::BlockModelFactory {
namespace {

template <class Model>
BlockModel* Make() {
  return LevelLife::Make<Model>();
}

struct Kind {
  BlockType type;
  BlockModel* (*make)();
  float triggerDelay;
  std::vector<SquarePosition> shape;
};

const Kind* FindKind(BlockType type) {
  // Offsets run right in columns and down in negative rows from the top left square: a pie at
  // column 3, row 5 also covers (4, 5), (3, 4) and (4, 4).
  static const Kind kinds[] = {
      {BlockType::CupcakeBlock, Make<CupcakeBlockModel>, 0, {{0, 0}, {1, 0}, {0, -1}, {1, -1}}},
      {BlockType::SmoothieBlock, Make<SmoothieBlockModel>, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {BlockType::PieBlock, Make<PieBlockModel>, 0.75f, {{0, 0}, {1, 0}, {0, -1}, {1, -1}}},
      {BlockType::IceCreamMachineBlock, Make<IceCreamMachineBlockModel>, 1.25f, {{0, 0}, {0, -1}}},
  };
  const Kind* kind = std::ranges::find(kinds, type, &Kind::type);
  return kind == std::end(kinds) ? nullptr : kind;
}

}  // namespace

std::span<const SquarePosition> GetShape(BlockType type) {
  const Kind* kind = FindKind(type);
  return kind ? kind->shape : std::span<const SquarePosition>();
}

int GetDurability(const BlockData& data) {
  // A bar takes one hit for each filled slot: three slots of which one is None give 2.
  if (data.blockType == BlockType::SmoothieBlock) {
    return static_cast<int>(std::ssize(data.dropTypes) - std::ranges::count(data.dropTypes, DropType::None));
  }
  // Other blocks add up all their items: an itemAmount of 5 with secondary amounts {3} gives 8
  // hits.
  const auto& amounts = data.secondaryItemsAmount;
  return static_cast<int>(std::accumulate(amounts.begin(), amounts.end(), std::int64_t{data.itemAmount}));
}

BlockModel* Create(const BlockData& data) {
  const Kind* kind = FindKind(data.blockType);
  if (!kind) throw engine::Error("No block can be made of {}", data.ToString());

  BlockModel* block = kind->make();
  block->type = data.blockType;
  block->mainPosition = SquarePosition::New(data.x, data.y);
  block->durability = GetDurability(data);
  block->triggerDelay = kind->triggerDelay;
  block->lastHitTime = engine::Time::SinceSceneLoad();
  block->dropTypes = data.dropTypes;
  for (const SquarePosition offset : kind->shape)
    block->templatePositions.push_back(block->mainPosition + offset);
  if (data.blockType == BlockType::IceCreamMachineBlock) {
    block->spawnPatternModel = LevelLife::Make<SpawnPatternModel>(data.spawnPatternData);
    block->itemAmounts = {data.itemAmount,
                          data.secondaryItemsAmount.empty() ? 0 : data.secondaryItemsAmount.front()};
  }
  return block;
}

TableClothBlockModel* CreateTableCloth(const TableClothData& data) {
  auto* cloth = LevelLife::Make<TableClothBlockModel>();
  cloth->type = BlockType::TableClothBlock;
  cloth->mainPosition = SquarePosition::New(data.primaryX, data.primaryY);
  cloth->durability = data.amount;
  cloth->targetType = data.targetType;
  cloth->width = data.GetSize().x;
  cloth->heigth = data.GetSize().y;
  if (cloth->width < 1 || cloth->heigth < 1) {
    engine::Log::Error("TableCloth positions wrong: " + cloth->mainPosition.Label() +
                       SquarePosition::New(data.secondaryX, data.secondaryY).Label());
  }
  // Columns rise and rows fall from the primary corner: (2, 5) to (3, 4) gives (2, 5), (2, 4), (3,
  // 5), (3, 4). A secondary corner further left or higher up yields no squares.
  for (int col = data.primaryX; col <= data.secondaryX; ++col) {
    for (int row = data.primaryY; row >= data.secondaryY; --row)
      cloth->templatePositions.push_back(SquarePosition::New(col, row));
  }
  return cloth;
}

}  // namespace Match3::BlockModelFactory
