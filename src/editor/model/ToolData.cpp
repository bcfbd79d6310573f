/*
 * Builds the editor's tools from level contents and answers what a tool places. The factory
 * functions start from an empty tool and set its contents; some then ask the palette for its look.
 * That lookup matches by Equals, so every field Equals compares must be set before the palette is
 * asked. Create reads one layer of a square into one tool, while CreateWall returns a list because
 * a square may have several walls.
 */
#include "editor/model/ToolData.h"

#include "editor/model/DataMaps.h"
#include "editor/model/Palette.h"

namespace Match3Editor {

using namespace Match3;

// Clears what the tool would place but keeps its layer, AllLayers, size and anchor, so the rubber
// still covers the same area. BlockAmount may stay, since Equals ignores it once BlockType is
// None.
ToolData ToolData::GetRubber() const {
  ToolData rubber = *this;
  // Before "::" the compiler looks only for types and namespaces, so the right side is the enum
  // even though a field has the same name.
  rubber.ObstacleType = ObstacleType::None;
  rubber.GnomeType = GnomeType::None;
  rubber.BlockType = BlockType::None;
  rubber.TargetType = TargetType::None;
  rubber.MetaType = EditorMetaType::None;
  rubber.SquareType = SquareType::None;
  rubber.DropType = DropType::None;
  rubber.PortalIndex = -1;
  rubber.NoJam = rubber.NoShuffle = rubber.NoIceCreamMachine = false;
  rubber.Sprite = DefaultAlphaSprite;
  rubber.Name += "Rubber";
  return rubber;
}

ToolData ToolData::Clone() const { return *this; }

// The amount counts only for pies: PieBlock tools with amounts 3 and 4 differ, while other blocks
// match whatever their amounts. BlockDrops and BlockAmount2 are not compared either.
bool ToolData::Equals(const ToolData& other) const {
  return MetaType == other.MetaType && SquareType == other.SquareType && DropType == other.DropType &&
         ObstacleType == other.ObstacleType && GnomeType == other.GnomeType && BlockType == other.BlockType &&
         NoJam == other.NoJam && NoShuffle == other.NoShuffle &&
         NoIceCreamMachine == other.NoIceCreamMachine &&
         (BlockType != BlockType::PieBlock || BlockAmount == other.BlockAmount);
}

bool ToolData::IsDefaultForLayer(Layer layer) const {
  switch (layer) {
    case Layer::Grid:
      return SquareType == SquareType::None;
    case Layer::Gnome:
      return GnomeType == GnomeType::None;
    case Layer::Floor:
    case Layer::UpperDrop:
    case Layer::Top:
      // These three layers share one test: any obstacle makes the tool non-default for all of
      // them, whichever layer the obstacle belongs to.
      return ObstacleType == ObstacleType::None;
    case Layer::Drop:
      // Obstacles can occupy the Drop layer as well, so a tool without a drop still puts something
      // there if its obstacle belongs to that layer.
      return DropType == DropType::None && DataMaps::LayerOf(ObstacleType) != Layer::Drop;
    case Layer::Cover:
      return BlockType == BlockType::None;
    case Layer::MetaEnter:
    case Layer::MetaExit:
      // Both layers read the same field, so a Spawn tool is non-default for MetaExit too, and
      // portal tools are for both.
      return MetaType == EditorMetaType::None;
    case Layer::NoShuffle:
      return !NoShuffle;
    case Layer::NoJam:
      return !NoJam;
    case Layer::NoIceCreamMachine:
      return !NoIceCreamMachine;
    case Layer::Wall:
      return false;
  }
  return false;
}

namespace ToolDataFactory {

namespace {

ToolData Plain() {
  ToolData tool;
  tool.Sprite = ToolData::DefaultAlphaSprite;
  return tool;
}

// Needs a tool whose contents are complete. It changes the caller's tool and returns a reference
// to it; the factories return by value, so their local tool is copied out before it ends.
ToolData& FromPalette(ToolData& tool, const Palette& palette) {
  tool.Sprite = palette.GetSprite(tool);
  tool.Size = palette.GetSize(tool);
  tool.Anchor = palette.GetAnchor(tool);
  return tool;
}

}  // namespace

ToolData NewDefault() {
  ToolData tool = Plain();
  tool.SquareType = SquareType::Base;
  return tool;
}

ToolData New(DropType type) {
  ToolData tool = Plain();
  tool.DropType = type;
  return tool;
}

ToolData New(SquareType type) {
  ToolData tool = Plain();
  tool.SquareType = type;
  return tool;
}

// When off, the result is an empty tool, which IsDefaultForLayer reports as default for the meta
// layers.
ToolData NewSpawn(bool on) {
  ToolData tool = Plain();
  if (on) tool.MetaType = EditorMetaType::Spawn;
  return tool;
}

ToolData NewExit(bool on) {
  ToolData tool = Plain();
  if (on) tool.MetaType = EditorMetaType::Exit;
  return tool;
}

ToolData NewNoJam(bool on) {
  ToolData tool = Plain();
  tool.NoJam = on;
  return tool;
}

ToolData NewNoShuffle(bool on) {
  ToolData tool = Plain();
  tool.NoShuffle = on;
  return tool;
}

ToolData NewNoIceCreamMachine(bool on) {
  ToolData tool = Plain();
  tool.NoIceCreamMachine = on;
  return tool;
}

// Equals does not compare the index, so all portal entries find the same palette button, and all
// exits find theirs.
ToolData New(int portalIndex, bool entry, const Palette& palette) {
  ToolData tool = Plain();
  tool.MetaType = entry ? EditorMetaType::PortalIn : EditorMetaType::PortalOut;
  tool.PortalIndex = portalIndex;
  return FromPalette(tool, palette);
}

ToolData New(ObstacleType type) {
  ToolData tool = Plain();
  tool.ObstacleType = type;
  return tool;
}

ToolData New(GnomeType type, const Palette& palette) {
  ToolData tool = Plain();
  tool.GnomeType = type;
  return FromPalette(tool, palette);
}

ToolData New(BlockType type, int amount, const std::vector<DropType>& drops, const Palette& palette) {
  ToolData tool = Plain();
  tool.BlockType = type;
  tool.BlockAmount = amount;
  // The drops are copied into a new list, so later changes to the caller's vector do not reach the
  // tool.
  tool.BlockDrops = std::make_shared<std::vector<DropType>>(drops);
  return FromPalette(tool, palette);
}

ToolData NewCloth(BlockType type, int amount, TargetType target, int sizeX, int sizeY,
                  const Palette& palette) {
  ToolData tool = Plain();
  tool.BlockType = type;
  tool.BlockAmount = amount;
  tool.TargetType = target;
  tool.Sprite = palette.GetSprite(tool);
  tool.Anchor = palette.GetAnchor(tool);
  // The size comes from the cloth's own dimensions, not from the palette: a cloth of 3 by 2 gets
  // {3, 2}. This is why FromPalette, which would overwrite it, is not used here.
  tool.Size = {float(sizeX), float(sizeY)};
  return tool;
}

std::vector<ToolData> CreateWall(const SquareData& square, const Palette& palette) {
  ToolData wallLeft = New(ObstacleType::WallLeft);
  // Looked up once, with the left wall, and given to walls of every direction. Size and anchor
  // keep their defaults.
  const std::string sprite = palette.GetSprite(wallLeft);
  std::vector<ToolData> walls;
  for (const ObstacleData& obstacle : square.obstacles) {
    if (!ObstacleTypeExtansions::IsWall(obstacle.obstacleType)) continue;
    // The reference is valid only until the next emplace_back, which may move the elements, so it
    // is not kept beyond this pass.
    ToolData& wall = walls.emplace_back(New(obstacle.obstacleType));
    wall.Sprite = sprite;
  }
  return walls;
}

ToolData Create(Layer layer, const SquareData& square, const Palette& palette) {
  ToolData tool;
  switch (layer) {
    case Layer::Wall:
      throw std::invalid_argument("Layer cannot be wall use CreateWall (layer)");
    case Layer::Grid:
      tool = New(square.squareType);
      break;
    case Layer::MetaEnter:
      tool = NewSpawn(square.spawn);
      break;
    case Layer::MetaExit:
      tool = NewExit(square.exitPoint);
      break;
    case Layer::NoShuffle:
      tool = NewNoShuffle(square.disableShuffle);
      break;
    case Layer::NoJam:
      tool = NewNoJam(square.disableJamSpread);
      break;
    case Layer::NoIceCreamMachine:
      tool = NewNoIceCreamMachine(square.disableIceCreamMachine);
      break;
    case Layer::Drop:
      tool = New(square.drop.dropType);
      // A square can hold a drop and a Drop-layer obstacle together, so control runs on into the
      // obstacle search with the drop already set.
      [[fallthrough]];
    default:
      // Replacing the tool here for the Drop layer would lose the drop just read.
      if (layer != Layer::Drop) tool = Plain();
      for (const ObstacleData& obstacle : square.obstacles) {
        // If several obstacles share the layer, the last one in the square's list wins.
        if (DataMaps::LayerOf(obstacle.obstacleType) == layer) tool.ObstacleType = obstacle.obstacleType;
      }
  }
  return FromPalette(tool, palette);
}

}  // namespace ToolDataFactory

}  // namespace Match3Editor
