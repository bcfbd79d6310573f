#include "editor/model/Board.h"

#include "editor/model/DataMaps.h"
#include "editor/model/Palette.h"
#include "engine/base/Text.h"

namespace Match3Editor {

using namespace Match3;

// Items.

Item::Item(Board& board, Layer layer, bool obstacleCountEnable)
    : layer(layer),
      toolData(ToolDataFactory::NewDefault()),
      board(board),
      obstacleCount(obstacleCountEnable) {
  name = layer == Layer::Drop ? "DropLayer" : engine::EnumName(layer) + "Layer";
}

void Item::OnEnable() {
  if (!obstacleCount) return;
  board.obstacleCounts.Increase(toolData.ObstacleType);
  board.dropCounts.Increase(toolData.DropType);
}

void Item::OnDisable() {
  if (!obstacleCount) return;
  board.obstacleCounts.Decrease(toolData.ObstacleType);
  board.dropCounts.Decrease(toolData.DropType);
}

void Item::SetShown(bool value) {
  if (value == shown) return;
  shown = value;
  value ? OnEnable() : OnDisable();
}

void Item::CalculateCountChanges(const ToolData& newTool) {
  if (!obstacleCount || !shown) return;
  board.obstacleCounts.Increase(newTool.ObstacleType);
  board.dropCounts.Increase(newTool.DropType);
  board.obstacleCounts.Decrease(toolData.ObstacleType);
  board.dropCounts.Decrease(toolData.DropType);
}

void Item::ApplyTool(const ToolData& tool, int) {
  previewOnly = false;
  CalculateCountChanges(tool);
  previewSprite.reset();
  toolData = tool;
  text.clear();
  if (tool.BlockType == BlockType::IceCreamMachineBlock) {
    text = fmt::format("{},{}", tool.BlockAmount, tool.BlockAmount2);
  } else if (tool.BlockType == BlockType::SmoothieBlock) {
    toolData.BlockDrops = std::make_shared<std::vector<DropType>>(tool.Drops());
    for (const DropType drop : tool.Drops()) {
      if (drop != DropType::None)
        text += engine::ReplaceAll("<color={{color}}>o</color>", "{{color}}", DataMaps::DropColor(drop));
    }
  } else if (tool.BlockType == BlockType::CupcakeBlock) {
    text = std::to_string(tool.BlockAmount);
  } else if (tool.MetaType == EditorMetaType::PortalOut || tool.MetaType == EditorMetaType::PortalIn) {
    text = std::to_string(tool.PortalIndex);
  } else if (tool.GnomeType != GnomeType::None) {
    text = DataMaps::GnomeTypeToShortName(tool.GnomeType);
  } else if (tool.TargetType != TargetType::None) {
    text = fmt::format("{} {}", tool.BlockAmount, engine::EnumName(tool.TargetType));
  }
}

WallItem::WallItem(Board& board) : Item(board, Layer::Wall, true) {
  toolData = ToolData();
  for (ToolData& edge : ToolDataList) {
    edge = ToolDataFactory::NewDefault();
  }
}

void WallItem::ApplyTool(const ToolData& tool, int edgeIndex) {
  previewOnly = false;
  if (tool.AllLayers) {
    for (ToolData& edge : ToolDataList) {
      edge.ObstacleType = ObstacleType::None;
      edge.Sprite = ToolData::DefaultAlphaSprite;
    }
    return;
  }
  if (edgeIndex < 0 || edgeIndex > 3) return;
  ToolData& edge = ToolDataList[edgeIndex];
  edge.ObstacleType = tool.ObstacleType != ObstacleType::None
                          ? ObstacleType(int(ObstacleType::WallLeft) + edgeIndex)
                          : ObstacleType::None;
  edge.Sprite = tool.Sprite;
}

void WallItem::SetImageSprite(const std::string&) {
  engine::Log::Error("SetImageSprite operation not supported for wallItem.");
}

// Pattern slots.

PatternSquare::PatternSquare(Board& board)
    : DropItem(std::make_unique<Item>(board, Layer::Drop, false)),
      ObstacleItem(std::make_unique<Item>(board, Layer::UpperDrop, false)) {
  DropItem->toolData.Sprite = ObstacleItem->toolData.Sprite = ToolData::DefaultAlphaSprite;
}

SpawnPatternItem PatternSquare::GetPattern() const {
  return {.dropType = DropItem->toolData.DropType, .obstacleType = ObstacleItem->toolData.ObstacleType};
}

void PatternSquare::SetPattern(const SpawnPatternItem& item, const Palette& palette) {
  DropItem->ApplyTool(ToolDataFactory::NewDefault(), -1);
  ObstacleItem->ApplyTool(ToolDataFactory::NewDefault(), -1);
  if (item.dropType != DropType::None) {
    ToolData tool = ToolDataFactory::New(item.dropType);
    tool.Sprite = palette.GetSprite(tool);
    DropItem->ApplyTool(tool, -1);
  }
  if (item.obstacleType != ObstacleType::None) {
    ToolData tool = ToolDataFactory::New(item.obstacleType);
    tool.Sprite = palette.GetSprite(tool);
    ObstacleItem->ApplyTool(tool, -1);
  }
}

void PatternSquare::Paint(const ToolData& tool, const ToolData& rubber, bool left) {
  const bool hasDrop = tool.DropType != DropType::None;
  const bool hasObstacle = tool.ObstacleType != ObstacleType::None;
  if (left) {
    if (hasDrop) return DropItem->ApplyTool(tool, -1);
    if (hasObstacle) return ObstacleItem->ApplyTool(tool, -1);
    return;
  }
  Item* item = hasDrop ? DropItem.get() : hasObstacle ? ObstacleItem.get() : nullptr;
  if (!item) return;
  item->ApplyTool(rubber, -1);
  item->toolData.Sprite = ToolData::DefaultAlphaSprite;
}

SpawnPattern::SpawnPattern(Board& board, Square& square) : board(board), square(square) {
  for (int i = 0; i < SlotCount; ++i) _squareList.emplace_back(board);
}

void SpawnPattern::SetData(const SpawnPatternData& data) {
  for (std::size_t i = 0; i < _squareList.size(); ++i) {
    _squareList[i].SetPattern(
        i < data.patternItems.size()
            ? data.patternItems[i]
            : SpawnPatternItem{.dropType = DropType::None, .obstacleType = ObstacleType::None},
        *board.palette);
  }
  const std::size_t shownItems = std::min(data.patternItems.size(), _squareList.size());
  notShown.assign(data.patternItems.begin() + std::ptrdiff_t(shownItems), data.patternItems.end());
  if (!notShown.empty()) {
    engine::Log::Warning(fmt::format("{}: a pattern of {} items shows its first {}; the others are kept.",
                                     title, data.patternItems.size(), _squareList.size()));
  }
  type = data.type;
  immediate = data.isImmediateSpawnAvailable;
  generator = data.isGenerator;
  square.RefreshPatternText();
}

SpawnPatternData SpawnPattern::GetData() const {
  SpawnPatternData data{.type = type, .isImmediateSpawnAvailable = immediate, .isGenerator = generator};
  for (const PatternSquare& slot : _squareList) {
    const SpawnPatternItem item = slot.GetPattern();
    if (item.dropType != DropType::None || item.obstacleType != ObstacleType::None)
      data.patternItems.push_back(item);
  }
  data.patternItems.insert(data.patternItems.end(), notShown.begin(), notShown.end());
  return data;
}

void SpawnPattern::Paste() {
  if (!CopiedData) return;
  SetData(*CopiedData);
}

std::string SpawnPattern::GetShortName() const {
  return std::string(generator ? "G" : "P") + (immediate ? "-I" : "");
}

// The items of a square.

Item* ItemSpawner::GetItem(Layer layer) const {
  const auto found = _items.find(layer);
  return found == _items.end() ? nullptr : found->second.get();
}

Item& ItemSpawner::CreateOrGetItem(Layer layer) {
  if (Item* item = GetItem(layer)) return *item;
  std::unique_ptr<Item> item =
      layer == Layer::Wall ? std::make_unique<WallItem>(board) : std::make_unique<Item>(board, layer, true);
  item->SetShown(shown);
  return *_items.emplace(layer, std::move(item)).first->second;
}

void ItemSpawner::DestroyItem(Layer layer) {
  const auto found = _items.find(layer);
  if (found == _items.end()) return;
  found->second->SetShown(false);
  _items.erase(found);
}

void ItemSpawner::DestroyAll() {
  while (!_items.empty()) DestroyItem(_items.begin()->first);
}

void ItemSpawner::SetShown(bool value) {
  shown = value;
  for (const auto& [layer, item] : _items) item->SetShown(value);
}

// Squares.

Square::Square(Board& board, int x, int y) : Items(board), board(board) { Init(x, y); }

void Square::Init(int newX, int newY) {
  x = newX;
  y = newY;
  name = fmt::format("Square {},{}", x, y);
}

bool Square::IsBaseSquare() const {
  const Item* grid = Items.GetItem(Layer::Grid);
  return grid && grid->toolData.SquareType == SquareType::Base;
}

bool Square::IsSpawn() const {
  const Item* item = Items.GetItem(Layer::MetaEnter);
  return item && item->toolData.MetaType == EditorMetaType::Spawn;
}

bool Square::IsIceCreamMachine() const {
  const Item* item = Items.GetItem(Layer::Drop);
  return item && item->toolData.BlockType == BlockType::IceCreamMachineBlock;
}

bool Square::IsInPortal() const {
  const Item* item = Items.GetItem(Layer::MetaExit);
  return item && item->toolData.MetaType == EditorMetaType::PortalIn;
}

int Square::GetInPortalIndex() const { return Items.GetItem(Layer::MetaExit)->toolData.PortalIndex; }

bool Square::IsOutPortal() const {
  const Item* item = Items.GetItem(Layer::MetaEnter);
  return item && item->toolData.MetaType == EditorMetaType::PortalOut;
}

int Square::GetOutPortalIndex() const { return Items.GetItem(Layer::MetaEnter)->toolData.PortalIndex; }

bool Square::IsGnomeValid(const ToolData& tool) const {
  for (const glm::ivec2 offset : DataMaps::GnomeSize(tool.GnomeType)) {
    const Square* other = board.TryGetSquare(x + offset.x, y + offset.y);
    if (!other || !other->IsBaseSquare()) return false;
    const Item* gnome = other->Items.GetItem(Layer::Gnome);
    if (gnome && gnome->toolData.GnomeType != GnomeType::None) return false;
  }
  return true;
}

bool Square::IsWallValid(int edge) const {
  static constexpr std::array<glm::ivec2, 4> across = {{{-1, 0}, {1, 0}, {0, 1}, {0, -1}}};
  static constexpr std::array facing = {ObstacleType::WallRight, ObstacleType::WallLeft,
                                        ObstacleType::WallDown, ObstacleType::WallUp};
  if (edge < 0 || edge > 3) return true;
  const Square* other = board.TryGetSquare(x + across[edge].x, y + across[edge].y);
  if (!other) return true;
  const auto* wall = dynamic_cast<const WallItem*>(other->Items.GetItem(Layer::Wall));
  if (!wall) return true;
  const int facingEdge = int(facing[edge]) - int(ObstacleType::WallLeft);
  return wall->ToolDataList[facingEdge].ObstacleType != facing[edge];
}

bool Square::IsBlockValid(const ToolData& tool) const {
  for (const glm::ivec2 offset : DataMaps::Block) {
    const Square* other = board.TryGetSquare(x + offset.x, y + offset.y);
    if (!other || !other->IsBaseSquare()) return false;
    const Item* drop = other->Items.GetItem(Layer::Drop);
    if (drop && (drop->toolData.BlockType != BlockType::None || drop->toolData.DropType != DropType::None))
      return false;
  }
  return true;
}

int Square::LocalPointToEdge(engine::Vec2 point) {
  if (point.x < -0.1f) return 0;
  if (point.x > 0.1f) return 1;
  if (point.y > 0.1f) return 2;
  if (point.y < -0.1f) return 3;
  return -1;
}

int Square::GetClickedEdge(engine::Vec2 point) {
  if (!_mouseDown) _edgeCache = LocalPointToEdge(point);
  return _edgeCache;
}

void Square::UpdateLayerData(const ToolData& tool, const ToolData& currentRubber, int edge) {
  if (tool.GnomeType != GnomeType::None && !IsGnomeValid(tool)) return;
  if (ObstacleTypeExtansions::IsWall(tool.ObstacleType) && !IsWallValid(edge)) return;
  if (tool.BlockType == BlockType::CupcakeBlock && !IsBlockValid(tool)) return;
  if (tool.TargetLayer == Layer::Grid) {
    Items.SetShown(tool.SquareType == SquareType::Base);
    board.GridDirty = true;
  }
  const bool isRubber = &tool == &currentRubber;
  if (isRubber && Items.HasItem(tool.TargetLayer)) {
    Items.DestroyItem(tool.TargetLayer);
    return;
  }
  Items.CreateOrGetItem(tool.TargetLayer).ApplyTool(tool, edge);
}

void Square::UpdateAllLayerData(const ToolData& tool, int edge) {
  for (const auto& [layer, item] : Items.GetItems()) item->ApplyTool(tool, edge);
  if (tool.TargetLayer == Layer::Grid) {
    Items.SetShown(tool.SquareType == SquareType::Base);
    board.GridDirty = true;
  }
}

void Square::PrepareLayerData(const ToolData& tool) {
  const bool made = !Items.HasItem(tool.TargetLayer);
  Item& item = Items.CreateOrGetItem(tool.TargetLayer);
  if (made) item.previewOnly = true;
  item.PrepareTool(tool);
}

void Square::CancelPrepareLayerData(const ToolData& tool) {
  // An item left behind would hold the default tool, which on the Grid layer makes the square a Base one.
  Item* item = Items.GetItem(tool.TargetLayer);
  if (!item) return;
  if (item->previewOnly) return Items.DestroyItem(tool.TargetLayer);
  item->CancelPrepareTool();
}

SpawnPattern& Square::InstantinateSpawnPatternIfNull() {
  if (!_spawnPattern) {
    _spawnPattern = std::make_unique<SpawnPattern>(board, *this);
    _spawnPattern->title = fmt::format("{0},{1}", x, y);
  }
  RefreshPatternText();
  patternTextShown = true;
  return *_spawnPattern;
}

void Square::DestroySpawnPattern() {
  _spawnPattern.reset();
  patternTextShown = false;
}

void Square::RefreshPatternText() {
  if (_spawnPattern) patternText = _spawnPattern->GetShortName();
}

// The outline and the data box.

void Board::InitBoard(int width, int height) {
  _width = width;
  _height = height;
  _squareTable.clear();
  ToSwap = nullptr;
  obstacleCounts = {};
  dropCounts = {};
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row)
      _squareTable.push_back(std::make_unique<Square>(*this, column, row));
  }
  _squareBackgroundTable.assign(std::size_t(width + 1) * (height + 1), {"Alpha0", 0});
  GridDirty = true;
}

Square* Board::TryGetSquare(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return nullptr;
  return _squareTable[std::size_t(x) * _height + y].get();
}

SquareType Board::GetSquareType(int x, int y) const {
  const Square* square = TryGetSquare(x, y);
  return square && square->IsBaseSquare() ? SquareType::Base : SquareType::None;
}

void Board::LateRefresh() {
  if (!GridDirty) return;
  SetBorderAll();
  CalculateOffsets();
  GridDirty = false;
}

void Board::SetBorderAll() {
  for (int cx = 0; cx <= _width; ++cx) {
    for (int cy = 0; cy <= _height; ++cy) {
      const bool a = GetSquareType(cx, cy) == SquareType::Base;
      const bool b = GetSquareType(cx, cy - 1) == SquareType::Base;
      const bool c = GetSquareType(cx - 1, cy) == SquareType::Base;
      const bool d = GetSquareType(cx - 1, cy - 1) == SquareType::Base;
      SquareBackground& cell = _squareBackgroundTable[std::size_t(cx) * (_height + 1) + cy];
      const int n = a + b + c + d;
      if (n == 0) {
        cell.sprite = "Alpha0";
      } else if (n == 1) {
        cell = {"CornerInner", a ? 180.f : c ? 270.f : d ? 0.f : 90.f};
      } else if (n == 2) {
        if (a && c)
          cell = {"Side", 180};
        else if (c && d)
          cell = {"Side", 270};
        else if (b && d)
          cell = {"Side", 0};
        else if (a && b)
          cell = {"Side", 90};
        else if (a && d)
          cell = {"Cross", 180};
        else
          cell = {"Cross", 270};
      } else if (n == 3) {
        cell = {"CornerOuter", !a ? 180.f : !c ? 270.f : !d ? 0.f : 90.f};
      } else {
        cell.sprite = "Inside";
      }
    }
  }
  engine::Log::Info("SetBorderAll called");
}

void Board::CalculateOffsets() {
  offSetX = _width;
  for (int column = 0; column < _width && offSetX == _width; ++column) {
    for (int row = 0; row < _height; ++row) {
      if (GetSquareType(column, row) == SquareType::Base) {
        offSetX = column;
        break;
      }
    }
  }
  offSetY = _height;
  for (int row = 0; row < _height && offSetY == _height; ++row) {
    for (int column = 0; column < _width; ++column) {
      if (GetSquareType(column, row) == SquareType::Base) {
        offSetY = row;
        break;
      }
    }
  }
}

int Board::GetDataWidth() const {
  for (int column = _width - 1; column >= 0; --column) {
    for (int row = 0; row < _height; ++row) {
      if (GetSquareType(column, row) == SquareType::Base) return column + 1 - offSetX;
    }
  }
  engine::Log::Error("Error data width.");
  return 6;
}

int Board::GetDataHeight() const {
  for (int row = _height - 1; row >= 0; --row) {
    for (int column = 0; column < _width; ++column) {
      if (GetSquareType(column, row) == SquareType::Base) return row + 1 - offSetY;
    }
  }
  engine::Log::Error("Error data height.");
  return 6;
}

bool Board::ValidateBlockSquares(const ToolData& tool, Square& square) {
  std::vector<glm::ivec2> offsets;
  bool paint = true;
  switch (tool.BlockType) {
    case BlockType::None:
      return true;
    case BlockType::CupcakeBlock:
    case BlockType::PieBlock:
      offsets = {{1, 0}, {0, -1}, {1, -1}};
      break;
    case BlockType::SmoothieBlock:
      offsets = {{1, 0}, {2, 0}};
      break;
    case BlockType::TableClothBlock:
      offsets = {{1, 0}, {0, -1}, {1, -1}};
      paint = false;
      break;
    case BlockType::IceCreamMachineBlock:
      offsets = {{0, -1}};
      break;
    default:
      return false;
  }
  std::vector<Square*> others;
  for (const glm::ivec2 offset : offsets) {
    Square* other = TryGetSquare(square.x + offset.x, square.y + offset.y);
    if (!other || !other->IsBaseSquare()) return false;
    others.push_back(other);
  }
  if (paint) {
    const ToolData rubber = tool.GetRubber();
    for (Square* other : others) other->UpdateLayerData(rubber, ToolData(), -1);
  }
  return true;
}

void Board::Swap(Square* square) {
  if (!ToSwap || !square) {
    ToSwap = square;
    return;
  }
  if (ToSwap == square) return;
  const int ax = ToSwap->x, ay = ToSwap->y, bx = square->x, by = square->y;
  std::swap(_squareTable[std::size_t(ax) * _height + ay], _squareTable[std::size_t(bx) * _height + by]);
  ToSwap->Init(bx, by);
  square->Init(ax, ay);
  GridDirty = true;
}

// Counts.

int Board::GetBaseSquareCount() const {
  return int(std::ranges::count_if(_squareTable, [](const auto& square) { return square->IsBaseSquare(); }));
}

int Board::GetGnomeCount() const {
  return int(std::ranges::count_if(
      _squareTable, [](const auto& square) { return square->GetGnomeData().gnomeType != GnomeType::None; }));
}

int Board::GetSmoothieCount() const {
  int count = 0;
  for (const auto& square : _squareTable) {
    const BlockData block = square->GetBlockData();
    if (block.blockType != BlockType::SmoothieBlock) continue;
    count +=
        int(std::ranges::count_if(block.dropTypes, [](DropType drop) { return drop != DropType::None; }));
  }
  return count;
}

int Board::GetCupcakeCount() const {
  int count = 0;
  for (const auto& square : _squareTable) {
    const BlockData block = square->GetBlockData();
    if (block.blockType == BlockType::CupcakeBlock) count += block.itemAmount;
  }
  return count;
}

int Board::GetPieCount() const {
  return int(std::ranges::count_if(_squareTable, [](const auto& square) {
    return square->GetBlockData().blockType == BlockType::PieBlock;
  }));
}

int Board::GetTableClothCount() const {
  int count = 0;
  for (const auto& square : _squareTable) count += square->GetTableClothData().amount;
  return count;
}

int Board::GetIceCreamMachineCount(bool isNormal) const {
  int count = 0;
  for (const auto& square : _squareTable) {
    const BlockData block = square->GetBlockData();
    if (block.blockType != BlockType::IceCreamMachineBlock) continue;
    count += isNormal ? block.itemAmount : block.secondaryItemsAmount.at(0);
  }
  return count;
}

void Board::SetLayerImageAlpha(Layer layer, float alpha) {
  for (const auto& square : _squareTable) {
    if (Item* item = square->Items.GetItem(layer)) item->SetImageAlpha(alpha);
  }
}

float Board::GetLayerImageAlpha(Layer layer) const {
  for (const auto& square : _squareTable) {
    if (const Item* item = square->Items.GetItem(layer)) return item->GetImageAlpha();
  }
  return 1;
}

void Board::LayerSetActive(Layer layer, bool active) {
  for (const auto& square : _squareTable) {
    if (Item* item = square->Items.GetItem(layer)) item->SetShown(active);
  }
}

void Board::ShowOnlyOneLayer(Layer layer) {
  for (const auto& square : _squareTable) {
    for (const auto& [itemLayer, item] : square->Items.GetItems()) item->SetShown(itemLayer == layer);
  }
}

void Board::ShowAllLayers() {
  for (const auto& square : _squareTable) {
    for (const auto& [itemLayer, item] : square->Items.GetItems()) item->SetShown(true);
  }
}

void Board::ShowOnlyBelowLayers(Layer layer) {
  for (const auto& square : _squareTable) {
    for (const auto& [itemLayer, item] : square->Items.GetItems()) {
      if (item->IsShown() && static_cast<int>(itemLayer) > static_cast<int>(layer)) item->SetShown(false);
    }
  }
}

}  // namespace Match3Editor
