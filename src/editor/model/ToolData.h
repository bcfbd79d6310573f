#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/model/Layer.h"
#include "engine/base/Math.h"
#include "match3/model/level/LevelData.h"

namespace Match3Editor {

ENGINE_ENUM(EditorMetaType, None, Spawn, Exit, PortalIn, PortalOut);

class Palette;

// What the editor paints: a palette button's tool, or what an item of the grid holds. A copy, and a Clone,
// share the smoothie drop list; an item that takes a smoothie tool makes a list of its own.
struct ToolData {
  static inline std::string DefaultAlphaSprite = "editor/alpha";

  ToolData GetRubber() const;
  ToolData Clone() const;
  // By what is placed: the picture, layer, size, portal index and target are not compared.
  bool Equals(const ToolData& other) const;
  // The tool puts nothing on that layer.
  bool IsDefaultForLayer(Layer layer) const;
  std::vector<Match3::DropType> Drops() const {
    return BlockDrops ? *BlockDrops : std::vector<Match3::DropType>();
  }

  std::string Name;
  std::string Sprite;
  Layer TargetLayer = Layer::Grid;
  bool AllLayers = false;
  engine::Vec2 Size{1, 1};
  engine::Vec2 Anchor{1, 1};
  EditorMetaType MetaType = EditorMetaType::None;
  int PortalIndex = -1;
  Match3::SquareType SquareType = Match3::SquareType::None;
  Match3::DropType DropType = Match3::DropType::None;
  Match3::ObstacleType ObstacleType = Match3::ObstacleType::None;
  Match3::GnomeType GnomeType = Match3::GnomeType::None;
  Match3::BlockType BlockType = Match3::BlockType::None;
  int BlockAmount = 0;
  int BlockAmount2 = 0;
  std::shared_ptr<std::vector<Match3::DropType>> BlockDrops;
  Match3::TargetType TargetType = Match3::TargetType::None;
  bool NoJam = false;
  bool NoShuffle = false;
  bool NoIceCreamMachine = false;
};

// Makes tools from the contents of a level. Those that take their picture, size and anchor from the palette
// take them from the first of its tools that Equals theirs.
namespace ToolDataFactory {

ToolData NewDefault();
ToolData New(Match3::DropType type);
ToolData New(Match3::SquareType type);
ToolData NewSpawn(bool on);
ToolData NewExit(bool on);
ToolData NewNoJam(bool on);
ToolData NewNoShuffle(bool on);
ToolData NewNoIceCreamMachine(bool on);
ToolData New(int portalIndex, bool entry, const Palette& palette);
ToolData New(Match3::ObstacleType type);
ToolData New(Match3::GnomeType type, const Palette& palette);
ToolData New(Match3::BlockType type, int amount, const std::vector<Match3::DropType>& drops,
             const Palette& palette);
ToolData NewCloth(Match3::BlockType type, int amount, Match3::TargetType target, int sizeX, int sizeY,
                  const Palette& palette);
std::vector<ToolData> CreateWall(const Match3::SquareData& square, const Palette& palette);
// Throws for the Wall layer: walls are made with CreateWall.
ToolData Create(Layer layer, const Match3::SquareData& square, const Palette& palette);

}  // namespace ToolDataFactory

}  // namespace Match3Editor
