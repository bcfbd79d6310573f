#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "editor/model/Counters.h"
#include "editor/model/ToolData.h"

namespace Match3Editor {

class Board;
class Palette;
class Square;

// One layer of one square, or of a pattern slot: what it holds, and the picture and label that show it.
// A shown item that counts adds its obstacle and drop to the board's counters, and takes them away when
// it is hidden, destroyed or given another tool.
class Item {
 public:
  Item(Board& board, Layer layer, bool obstacleCountEnable);
  virtual ~Item() = default;
  Item(const Item&) = delete;

  virtual void ApplyTool(const ToolData& tool, int edgeIndex);
  virtual void PrepareTool(const ToolData& tool) { previewSprite = tool.Sprite; }
  virtual void CancelPrepareTool() { previewSprite.reset(); }
  virtual void SetImageSprite(const std::string& sprite) { toolData.Sprite = sprite; }
  virtual void SetImageAlpha(float value) { alpha = value; }
  virtual float GetImageAlpha() const { return alpha; }

  // Called as the item starts or stops being shown.
  virtual void OnEnable();
  virtual void OnDisable();
  void SetShown(bool shown);
  bool IsShown() const { return shown; }

  const std::string& Sprite() const { return previewSprite ? *previewSprite : toolData.Sprite; }
  bool IsPreviewing() const { return previewSprite.has_value(); }

  Layer layer;
  ToolData toolData;
  std::string text;  // the label, with colour tags
  std::string name;
  // Made only to show a preview, and gone again with it unless a tool is applied first.
  bool previewOnly = false;

 protected:
  virtual void CalculateCountChanges(const ToolData& newTool);

  Board& board;
  bool obstacleCount;
  bool shown = false;
  float alpha = 1;
  std::optional<std::string> previewSprite;
};

// The walls of a square's four edges: 0 left, 1 right, 2 up, 3 down. Walls are not counted.
class WallItem : public Item {
 public:
  WallItem(Board& board);

  void ApplyTool(const ToolData& tool, int edgeIndex) override;
  void PrepareTool(const ToolData&) override {}
  void CancelPrepareTool() override {}
  void SetImageSprite(const std::string&) override;
  void OnEnable() override {}
  void OnDisable() override {}

  std::array<ToolData, 4> ToolDataList;

 protected:
  void CalculateCountChanges(const ToolData&) override {}
};

// A slot of a spawn pattern: a drop and an obstacle, neither counted.
struct PatternSquare {
  explicit PatternSquare(Board& board);

  Match3::SpawnPatternItem GetPattern() const;
  void SetPattern(const Match3::SpawnPatternItem& item, const Palette& palette);
  // Left: the tool on the layer it fills; right: the rubber empties that layer.
  void Paint(const ToolData& tool, const ToolData& rubber, bool left);

  std::unique_ptr<Item> DropItem;
  std::unique_ptr<Item> ObstacleItem;
};

// What a spawner or an ice-cream machine brings, in slots painted like squares.
class SpawnPattern {
 public:
  static constexpr int SlotCount = 16;
  static inline std::optional<Match3::SpawnPatternData> CopiedData;

  SpawnPattern(Board& board, Square& square);

  void SetData(const Match3::SpawnPatternData& data);
  Match3::SpawnPatternData GetData() const;
  void Copy() { CopiedData = GetData(); }
  void Paste();
  std::string GetShortName() const;

  std::vector<PatternSquare> _squareList;
  // The items of a pattern longer than the slots, past the last slot: not shown, and given back after the
  // slots' items, so that a level saved again keeps its whole pattern.
  std::vector<Match3::SpawnPatternItem> notShown;
  Match3::SpawnPatternType type = Match3::SpawnPatternType::Loop;
  bool immediate = false;
  bool generator = false;
  bool shown = false;
  std::string title;

 private:
  Board& board;
  Square& square;
};

// The items of one square, at most one a layer. While the holder is hidden (a square that is not `Base`) its
// items stay but are hidden too, and so leave the counts.
class ItemSpawner {
 public:
  explicit ItemSpawner(Board& board) : board(board) {}

  bool HasItem(Layer layer) const { return _items.contains(layer); }
  Item* GetItem(Layer layer) const;
  Item& CreateOrGetItem(Layer layer);
  void DestroyItem(Layer layer);
  void DestroyAll();
  const std::map<Layer, std::unique_ptr<Item>>& GetItems() const { return _items; }
  bool IsShown() const { return shown; }
  void SetShown(bool value);

 private:
  Board& board;
  std::map<Layer, std::unique_ptr<Item>> _items;
  bool shown = true;
};

// One grid position and its items.
class Square {
 public:
  Square(Board& board, int x, int y);

  void Init(int x, int y);

  // Painting with the pen: the tool on its layer, or on every item for a tool with AllLayers.
  void UpdateLayerData(const ToolData& tool, const ToolData& currentRubber, int edge);
  void UpdateAllLayerData(const ToolData& tool, int edge);
  // A preview of the tool, as a rectangle being drawn shows it; the cancel takes it back.
  void PrepareLayerData(const ToolData& tool);
  void CancelPrepareLayerData(const ToolData& tool);

  bool IsBaseSquare() const;
  bool IsSpawn() const;
  bool IsIceCreamMachine() const;
  bool IsInPortal() const;
  int GetInPortalIndex() const;
  bool IsOutPortal() const;
  int GetOutPortalIndex() const;
  bool IsGnomeValid(const ToolData& tool) const;
  bool IsWallValid(int edge) const;
  bool IsBlockValid(const ToolData& tool) const;

  // The middle of a square is -1; then 0 left, 1 right, 2 up, 3 down. `point` is in squares from its centre.
  static int LocalPointToEdge(engine::Vec2 point);
  // While a stroke lasts, the edge of its first square.
  static int GetClickedEdge(engine::Vec2 point);
  static inline bool _mouseDown = false;
  static inline int _edgeCache = -1;

  SpawnPattern& InstantinateSpawnPatternIfNull();
  SpawnPattern* GetSpawnPattern() const { return _spawnPattern.get(); }
  void DestroySpawnPattern();
  void RefreshPatternText();

  Match3::SquareData GetSquareData() const;
  Match3::GnomeData GetGnomeData() const;
  Match3::BlockData GetBlockData() const;
  Match3::TableClothData GetTableClothData() const;
  void SetSquareData(const Match3::SquareData& data);
  void SetGnomeData(const Match3::GnomeData& data);
  void SetBlockData(const Match3::BlockData& data);
  void SetPortalData(int index, bool entry);
  void SetTableClothData(const Match3::TableClothData& data);

  int x = 0;
  int y = 0;
  std::string name;
  std::string patternText;
  bool patternTextShown = false;
  bool DataRecived = false;
  ItemSpawner Items;

 private:
  Board& board;
  std::unique_ptr<SpawnPattern> _spawnPattern;
};

// The outline of the board at one grid corner.
struct SquareBackground {
  std::string sprite;  // CornerInner, CornerOuter, Side, Inside, Cross or Alpha0
  float rotation = 0;
};

// The editor's grid: squares of layered items, the offsets and data box that turn grid positions into level
// positions, the outline, and the counts that the goal checks read.
class Board {
 public:
  explicit Board(const Palette& palette) : palette(&palette) {}

  void InitBoard(int width, int height);
  int Width() const { return _width; }
  int Height() const { return _height; }

  Square* TryGetSquare(int x, int y) const;
  Match3::SquareType GetSquareType(int x, int y) const;
  const std::vector<std::unique_ptr<Square>>& Squares() const { return _squareTable; }

  // Outlines, offsets and labels, when something changed; the view calls this once a frame.
  void LateRefresh();
  void SetBorderAll();
  void CalculateOffsets();
  int GetDataWidth() const;
  int GetDataHeight() const;
  const SquareBackground& GetBackground(int x, int y) const {
    return _squareBackgroundTable[x * (_height + 1) + y];
  }

  bool ValidateBlockSquares(const ToolData& tool, Square& square);
  void Swap(Square* square);

  int GetBaseSquareCount() const;
  int GetGnomeCount() const;
  int GetSmoothieCount() const;
  int GetCupcakeCount() const;
  int GetPieCount() const;
  int GetTableClothCount() const;
  int GetIceCreamMachineCount(bool isNormal) const;

  void SetLayerImageAlpha(Layer layer, float alpha);
  float GetLayerImageAlpha(Layer layer) const;
  // Showing and hiding items goes through the hooks that keep the counts, so hidden items leave them.
  void LayerSetActive(Layer layer, bool active);
  void ShowOnlyOneLayer(Layer layer);
  void ShowAllLayers();
  void ShowOnlyBelowLayers(Layer layer);

  // Grid to level, over the data box.
  struct SquaresAndGnomes {
    std::vector<Match3::SquareData> squares;
    std::vector<Match3::GnomeData> gnomes;
    std::vector<Match3::BlockData> blocks;
  };
  SquaresAndGnomes GetSquaresAndGnomes(int width, int height) const;
  std::vector<Match3::PortalData> GetPortals(int width, int height) const;
  std::vector<Match3::TableClothData> GetTableCloths(int width, int height) const;

  // Level to grid, in level positions as they stand. A record outside the grid is logged and skipped.
  void SetSquares(const std::vector<Match3::SquareData>& squares);
  void SetGnomes(const std::vector<Match3::GnomeData>& gnomes);
  void SetBlocks(const std::vector<Match3::BlockData>& blocks);
  void SetPortals(const std::vector<Match3::PortalData>& portals);
  void SetTableCloths(const std::vector<Match3::TableClothData>& cloths);

  static inline int offSetX = 0;
  static inline int offSetY = 0;
  bool GridDirty = false;
  Square* ToSwap = nullptr;
  ObstacleCountService obstacleCounts;
  DropCountService dropCounts;
  const Palette* palette;

 private:
  template <class F>
  void ForEachInDataBox(int width, int height, F visit) const;

  int _width = 0;
  int _height = 0;
  std::vector<std::unique_ptr<Square>> _squareTable;  // [x * height + y]
  std::vector<SquareBackground> _squareBackgroundTable;
};

}  // namespace Match3Editor
