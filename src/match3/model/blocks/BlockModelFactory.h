#pragma once

#include <span>

#include "match3/model/blocks/BlockModel.h"

namespace Match3 {

struct BlockData;
struct TableClothData;

namespace BlockModelFactory {

// Offsets from the main square. Empty for None, the table cloth and unknown numbers.
std::span<const SquarePosition> GetShape(BlockType type);
int GetDurability(const BlockData& data);

// Throws for a type without a shape.
BlockModel* Create(const BlockData& data);
TableClothBlockModel* CreateTableCloth(const TableClothData& data);

}  // namespace BlockModelFactory

}  // namespace Match3
