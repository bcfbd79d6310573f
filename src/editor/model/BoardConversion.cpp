// How the items of the grid become a level's records, and back.
#include "editor/model/Board.h"
#include "editor/model/DataMaps.h"
#include "editor/model/Palette.h"

namespace Match3Editor {

using namespace Match3;

namespace {

// True when a pattern differs from the plain one, which has no items, neither flag set and type
// Loop. The setters below make a SpawnPattern only when this holds.
bool HasPattern(const SpawnPatternData& pattern) {
  return !pattern.patternItems.empty() || pattern.isGenerator || pattern.isImmediateSpawnAvailable ||
         pattern.type != SpawnPatternType::Loop;
}

// Null when the square has no item on that layer, which the callers turn into default values. The
// pointer looks into the item itself, so it must not outlive it.
const ToolData* ToolOf(const Square& square, Layer layer) {
  const Item* item = square.Items.GetItem(layer);
  return item ? &item->toolData : nullptr;
}

}  // namespace

// Positions in the records count from the board's offsets, not from the grid's corner: with
// offSetX at 2, the square in grid column 5 is written as x = 3. A field whose layer is empty
// keeps the default of SquareData.
SquareData Square::GetSquareData() const {
  SquareData data{.x = x - Board::offSetX, .y = y - Board::offSetY};
  if (const ToolData* drop = ToolOf(*this, Layer::Drop)) data.drop.dropType = drop->DropType;
  if (const ToolData* grid = ToolOf(*this, Layer::Grid)) data.squareType = grid->SquareType;
  // MetaEnter can also hold a portal's way out, and MetaExit its way in, so the marker's type is
  // compared; finding an item there is not enough.
  if (const ToolData* enter = ToolOf(*this, Layer::MetaEnter))
    data.spawn = enter->MetaType == EditorMetaType::Spawn;
  if (const ToolData* exit = ToolOf(*this, Layer::MetaExit))
    data.exitPoint = exit->MetaType == EditorMetaType::Exit;
  if (const ToolData* noJam = ToolOf(*this, Layer::NoJam)) data.disableJamSpread = noJam->NoJam;
  if (const ToolData* noShuffle = ToolOf(*this, Layer::NoShuffle)) data.disableShuffle = noShuffle->NoShuffle;
  if (const ToolData* noMachine = ToolOf(*this, Layer::NoIceCreamMachine))
    data.disableIceCreamMachine = noMachine->NoIceCreamMachine;
  // One wall item carries a list of edges, so the Wall layer can give several obstacles where
  // another layer gives at most one. Edges set to None are empty sides and are left out.
  for (const auto& [layer, item] : Items.GetItems()) {
    if (layer == Layer::Wall) {
      for (const ToolData& edge : static_cast<const WallItem&>(*item).ToolDataList) {
        if (edge.ObstacleType != ObstacleType::None) data.obstacles.push_back({edge.ObstacleType});
      }
    } else if (item->toolData.ObstacleType != ObstacleType::None) {
      data.obstacles.push_back({item->toolData.ObstacleType});
    }
  }
  // An ice cream machine's pattern travels in its BlockData instead, as GetBlockData shows.
  if (IsSpawn() && GetSpawnPattern() && !IsIceCreamMachine())
    data.spawnPattern = GetSpawnPattern()->GetData();
  return data;
}

GnomeData Square::GetGnomeData() const {
  const ToolData* gnome = ToolOf(*this, Layer::Gnome);
  return {.x = x - Board::offSetX,
          .y = y - Board::offSetY,
          .gnomeType = gnome ? gnome->GnomeType : GnomeType::None};
}

// Reads the Drop layer whether it holds a block or a plain drop; GetSquaresAndGnomes then keeps
// only the records with a block type.
BlockData Square::GetBlockData() const {
  const ToolData* tool = ToolOf(*this, Layer::Drop);
  BlockData data{.x = x - Board::offSetX, .y = y - Board::offSetY};
  if (!tool) {
    data.itemAmount = -1;
    return data;
  }
  data.blockType = tool->BlockType;
  data.itemAmount = tool->BlockAmount;
  data.dropTypes = tool->Drops();
  if (IsIceCreamMachine()) {
    data.spawnPatternData = GetSpawnPattern() ? GetSpawnPattern()->GetData() : SpawnPatternData();
    // The second amount is stored as a list of one, and SetBlockData takes the first element back.
    data.secondaryItemsAmount = {tool->BlockAmount2};
  }
  return data;
}

TableClothData Square::GetTableClothData() const {
  const ToolData* tool = ToolOf(*this, Layer::Cover);
  if (!tool) return {.primaryX = x, .primaryY = y, .secondaryX = 0, .secondaryY = 0};
  // Both corners lie inside the cloth, hence the 1s below: a 3 by 2 cloth at data position (2, 5)
  // ends at (2 + 3 - 1, 5 - 2 + 1) = (4, 4), to the right and, as y grows upwards, further down.
  const int sx = int(tool->Size.x), sy = int(tool->Size.y);
  return {.primaryX = x - Board::offSetX,
          .primaryY = y - Board::offSetY,
          .secondaryX = x + sx - 1 - Board::offSetX,
          .secondaryY = y - sy + 1 - Board::offSetY,
          .targetType = tool->TargetType,
          .amount = tool->BlockAmount};
}

// Visits the box that starts at the offsets, row by row from the lowest y, and the lists of
// records keep this order. A box 9 wide with offSetX at 1 covers grid columns 1 to 9.
template <class F>
void Board::ForEachInDataBox(int width, int height, F visit) const {
  for (int row = offSetY; row < offSetY + height; ++row) {
    for (int column = offSetX; column < offSetX + width; ++column) {
      // Without a Base square the box is a fallback that may lie outside the grid.
      if (const Square* square = TryGetSquare(column, row)) visit(*square);
    }
  }
}

Board::SquaresAndGnomes Board::GetSquaresAndGnomes(int width, int height) const {
  SquaresAndGnomes lists;
  ForEachInDataBox(width, height, [&](const Square& square) {
    lists.squares.push_back(square.GetSquareData());
    if (GnomeData gnome = square.GetGnomeData(); gnome.gnomeType != GnomeType::None)
      lists.gnomes.push_back(gnome);
    if (BlockData block = square.GetBlockData(); block.blockType != BlockType::None)
      lists.blocks.push_back(block);
  });
  return lists;
}

std::vector<PortalData> Board::GetPortals(int width, int height) const {
  std::vector<std::pair<int, PortalData>> portals;  // by index, in the order first met
  // Finds the portal of an index or adds one with both ends at -1, which no position in the box
  // can be, so an end that is never met stays recognisable. Use the reference before the next
  // call, as adding may move the vector's elements.
  const auto entryOf = [&](int index, bool isEntry) -> PortalData& {
    for (auto& [each, portal] : portals) {
      if (each == index) return portal;
    }
    return portals.emplace_back(index, PortalData{.inX = -1, .inY = -1, .outX = -1, .outY = -1}).second;
  };
  ForEachInDataBox(width, height, [&](const Square& square) {
    const int dataX = square.x - offSetX, dataY = square.y - offSetY;
    if (square.IsInPortal()) {
      PortalData& portal = entryOf(square.GetInPortalIndex(), true);
      portal.inX = dataX;
      portal.inY = dataY;
    }
    if (square.IsOutPortal()) {
      PortalData& portal = entryOf(square.GetOutPortalIndex(), false);
      portal.outX = dataX;
      portal.outY = dataY;
    }
  });
  std::vector<PortalData> list;
  // The index is dropped here. SetPortals numbers the pairs again by their place in the list, so
  // indexes 4 and 2, met in that order, come back as 0 and 1.
  for (const auto& [index, portal] : portals) list.push_back(portal);
  return list;
}

std::vector<TableClothData> Board::GetTableCloths(int width, int height) const {
  std::vector<TableClothData> cloths;
  ForEachInDataBox(width, height, [&](const Square& square) {
    if (TableClothData cloth = square.GetTableClothData(); cloth.targetType != TargetType::None)
      cloths.push_back(cloth);
  });
  return cloths;
}

// Painting a level onto the grid.

void Square::SetSquareData(const SquareData& data) {
  patternTextShown = false;
  // An empty square loses its items and is hidden. It returns before DataRecived is set, so it
  // counts as unfilled in the last pass of SetSquares.
  if (data.squareType == SquareType::None) {
    Items.DestroyAll();
    Items.SetShown(false);
    return;
  }
  x = data.x;
  y = data.y;
  for (const Layer layer : AllLayers) {
    if (layer == Layer::Wall) {
      std::vector<ToolData> walls = ToolDataFactory::CreateWall(data, *board.palette);
      if (walls.empty()) continue;
      auto& wall = static_cast<WallItem&>(Items.CreateOrGetItem(Layer::Wall));
      std::ranges::sort(walls, {}, &ToolData::ObstacleType);
      // The edges are all cleared before the record's walls go on, so a side that the record does
      // not name keeps no earlier wall.
      for (ToolData& edge : wall.ToolDataList) {
        edge.ObstacleType = ObstacleType::None;
        edge.Sprite = ToolData::DefaultAlphaSprite;
      }
      // The edge index is the distance from WallLeft: WallLeft itself gives 0, the next value 1.
      // The numbering of the wall types therefore matters here.
      for (const ToolData& each : walls)
        wall.ApplyTool(each, int(each.ObstacleType) - int(ObstacleType::WallLeft));
      continue;
    }
    const ToolData tool = ToolDataFactory::Create(layer, data, *board.palette);
    // A tool equal to the layer's default makes no item. Outside the Wall layer, -1 stands in for
    // the edge index.
    if (!tool.IsDefaultForLayer(layer)) Items.CreateOrGetItem(layer).ApplyTool(tool, -1);
  }
  Items.SetShown(true);
  board.GridDirty = true;
  if (HasPattern(data.spawnPattern)) {
    SpawnPattern& pattern = InstantinateSpawnPatternIfNull();
    pattern.shown = false;
    pattern.SetData(data.spawnPattern);
  }
  DataRecived = true;
}

void Square::SetGnomeData(const GnomeData& data) {
  Items.CreateOrGetItem(Layer::Gnome).ApplyTool(ToolDataFactory::New(data.gnomeType, *board.palette), -1);
}

// A block shares the Drop layer with plain drops, so its tool goes to the slot that SetSquareData
// may have filled already.
void Square::SetBlockData(const BlockData& data) {
  ToolData tool = ToolDataFactory::New(data.blockType, data.itemAmount, data.dropTypes, *board.palette);
  if (data.blockType == BlockType::IceCreamMachineBlock) {
    tool.BlockAmount2 = data.secondaryItemsAmount.empty() ? 0 : data.secondaryItemsAmount.front();
  }
  Items.CreateOrGetItem(Layer::Drop).ApplyTool(tool, -1);
  if (data.blockType == BlockType::IceCreamMachineBlock && HasPattern(data.spawnPatternData)) {
    SpawnPattern& pattern = InstantinateSpawnPatternIfNull();
    pattern.shown = false;
    pattern.SetData(data.spawnPatternData);
  }
}

// A portal's entry sits on MetaExit and its exit on MetaEnter, the same layers that
// Palette::Standard gives PortalIn and PortalOut.
void Square::SetPortalData(int index, bool entry) {
  Items.CreateOrGetItem(entry ? Layer::MetaExit : Layer::MetaEnter)
      .ApplyTool(ToolDataFactory::New(index, entry, *board.palette), -1);
}

void Square::SetTableClothData(const TableClothData& data) {
  const glm::ivec2 size = data.GetSize();
  Items.CreateOrGetItem(Layer::Cover)
      .ApplyTool(ToolDataFactory::NewCloth(BlockType::TableClothBlock, data.amount, data.targetType, size.x,
                                           size.y, *board.palette),
                 -1);
}

namespace {

// Null means that the position is outside the grid; the record is then logged and the callers pass
// over it.
template <class Record>
Square* SquareFor(const Board& board, int x, int y, const Record& record) {
  Square* square = board.TryGetSquare(x, y);
  if (!square) {
    engine::Log::Warning(fmt::format("A record outside the grid is skipped: {}", engine::ToJson(record)));
  }
  return square;
}

}  // namespace

// Clears the flags, applies the records, then empties each square still unmarked, so that squares
// the level leaves out keep no old items.
void Board::SetSquares(const std::vector<SquareData>& squares) {
  for (const auto& square : _squareTable) square->DataRecived = false;
  for (const SquareData& data : squares) {
    if (Square* square = SquareFor(*this, data.x, data.y, data)) square->SetSquareData(data);
  }
  for (const auto& square : _squareTable) {
    if (!square->DataRecived) square->SetSquareData({.x = square->x, .y = square->y});
  }
}

void Board::SetGnomes(const std::vector<GnomeData>& gnomes) {
  for (const GnomeData& data : gnomes) {
    if (Square* square = SquareFor(*this, data.x, data.y, data)) square->SetGnomeData(data);
  }
}

void Board::SetBlocks(const std::vector<BlockData>& blocks) {
  for (const BlockData& data : blocks) {
    if (Square* square = SquareFor(*this, data.x, data.y, data)) square->SetBlockData(data);
  }
}

// The two ends are placed independently: when one is outside the grid, the other still gets its
// marker, with the list position as index.
void Board::SetPortals(const std::vector<PortalData>& portals) {
  for (std::size_t k = 0; k < portals.size(); ++k) {
    const PortalData& data = portals[k];
    if (Square* entry = SquareFor(*this, data.inX, data.inY, data)) entry->SetPortalData(int(k), true);
    if (Square* exit = SquareFor(*this, data.outX, data.outY, data)) exit->SetPortalData(int(k), false);
  }
}

// The cloth's item sits on the primary square alone; the rest of its area follows from the size in
// its tool.
void Board::SetTableCloths(const std::vector<TableClothData>& cloths) {
  for (const TableClothData& data : cloths) {
    if (Square* square = SquareFor(*this, data.primaryX, data.primaryY, data))
      square->SetTableClothData(data);
  }
}

}  // namespace Match3Editor
