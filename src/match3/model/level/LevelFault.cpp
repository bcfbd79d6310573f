/*
 * Checks a level record before a board is built from it, and reports the first fault as text.
 * Inspect goes from the board's size to the colours, limits and squares, and then to what lies on
 * them; each check throws engine::Error, which FindLevelFault turns into its result. The size
 * comes first because the later checks measure positions against it. The sets of positions and
 * types fill up along the way to reveal duplicates, so one inspector serves for one inspection.
 */
#include "match3/model/level/LevelFault.h"

#include <set>

#include "match3/model/blocks/BlockModelFactory.h"
#include "match3/model/gnomes/GnomeModel.h"
#include "match3/model/level/LevelData.h"
#include "match3/model/level/LevelModelFactory.h"
#include "match3/model/obstacles/ObstacleModelFactory.h"

namespace Match3 {
namespace {

// Far more than any screen could show; a larger board would only exhaust the memory.
constexpr int LargestSide = 100;

// Throws at the first fault.
class LevelInspector {
 public:
  // Keeps a reference, so the record must outlive the inspector.
  explicit LevelInspector(const LevelData& level) : level(level) {}

  void Inspect() {
    // A side of 0 passes here but cannot get through the checks below: no square lies on such a
    // board, and a level without a Base square is refused.
    if (std::min(level.width, level.height) < 0 || std::max(level.width, level.height) > LargestSide) {
      throw engine::Error("no board is {} by {}", level.width, level.height);
    }
    InspectDropSet();
    InspectLimits();
    for (const SquareData& square : level.squares) InspectSquare(square);
    // Without a square or a move to play the level could neither be played nor end.
    if (std::ranges::none_of(
            level.squares, [](const SquareData& square) { return square.squareType == SquareType::Base; })) {
      throw engine::Error("no square can be played");
    }
    if (level.moveLimit < 1) throw engine::Error("a move limit of {} allows no move", level.moveLimit);
    // A single area counts as none, so its corners go unchecked.
    if (level.HasBoardAreas()) {
      for (const BoardAreaData& area : level.boardAreas) InspectArea(area);
    }
    for (const BlockData& block : level.blocks) InspectBlock(block);
    for (const TableClothData& cloth : level.tableCloths) InspectCloth(cloth);
    for (const GnomeData& gnome : level.gnomes) InspectGnome(gnome);
    for (const PortalData& portal : level.portals) {
      RequireWithinRing("a portal", portal.inX, portal.inY);
      RequireWithinRing("a portal", portal.outX, portal.outY);
    }
  }

 private:
  static void RequireKnown(DropType type) {
    if (!engine::IsDefined(type)) throw engine::Error("there is no drop {}", engine::EnumName(type));
  }

  // None passes because it means a piece without an obstacle. Ice is refused even where the
  // factory could create it.
  static void RequireStackable(ObstacleType type) {
    if (type == ObstacleType::None ||
        (ObstacleModelFactory::CanCreate(type) && !LevelModelFactory::IsIce(type)))
      return;
    throw engine::Error("no piece can be made of obstacle {}", engine::EnumName(type));
  }

  template <class Type>
  static void RequireFirst(std::set<Type>& seen, Type type, std::string_view what) {
    // The insertion reports false when the type was already there.
    if (!seen.insert(type).second)
      throw engine::Error("there are two {} for {}", what, engine::EnumName(type));
  }

  // Blocks, cloths, gnomes and portals may reach into the ring around the board. With a width of
  // 9, x may run from -Depth to 8 + Depth.
  void RequireWithinRing(std::string_view what, int x, int y) const {
    constexpr int Depth = LevelModelFactory::RingDepth;
    if (x < -Depth || x >= level.width + Depth || y < -Depth || y >= level.height + Depth) {
      throw engine::Error("{} reaches [{},{}], too far off the board", what, x, y);
    }
  }

  // Blocks and table cloths share one set, so a cloth that overlaps a block is refused just as two
  // blocks are.
  void Cover(int x, int y) {
    RequireWithinRing("a block", x, y);
    if (!covered.emplace(x, y).second) throw engine::Error("two blocks cover [{},{}]", x, y);
  }

  void InspectDropSet() const {
    const auto& [types, weights] = level.dropSet;
    // A weight belongs to the colour at the same index, so the lists must be equally long. Two
    // empty lists pass.
    if (types.size() != weights.size())
      throw engine::Error("{} colours have {} weights", types.size(), weights.size());
    for (const DropType type : types) RequireKnown(type);
  }

  void InspectLimits() const {
    std::set<DropType> drops;
    // Two rows for one type are refused whatever they hold, but the type itself is checked only
    // where immediateProbability lets it be spawned on demand.
    for (const DropLimitItemData& row : level.limitData.dropLimits) {
      RequireFirst(drops, row.dropType, "limits");
      if (row.immediateProbability > 0) RequireKnown(row.dropType);
    }
    std::set<ObstacleType> obstacles;
    for (const ObstacleLimitItemData& row : level.limitData.obstacleLimits) {
      RequireFirst(obstacles, row.obstacleType, "limits");
      if (row.immediateProbability > 0) RequireStackable(row.obstacleType);
    }
  }

  void InspectSquare(const SquareData& square) {
    if (!level.IsOnBoard(square.x, square.y))
      throw engine::Error("square [{},{}] is off the board", square.x, square.y);
    // Holes are recorded too, so a position given once as None and once as Base is still a
    // duplicate.
    if (!recorded.emplace(square.x, square.y).second)
      throw engine::Error("square [{},{}] is given twice", square.x, square.y);
    if (square.squareType == SquareType::None) return;

    RequireKnown(square.drop.dropType);
    for (const auto [type] : square.obstacles) {
      // Walls, carpet and gnome ice stand in this list though they belong to no piece, so a
      // defined type passes as it is.
      if (square.squareType == SquareType::Base && !engine::IsDefined(type)) RequireStackable(type);
    }
    if (!square.spawn) return;
    for (const SpawnPatternItem& item : square.spawnPattern.patternItems) {
      RequireKnown(item.dropType);
      // Stricter than for the square's own obstacles, because here the obstacle has to come with a
      // spawned piece.
      RequireStackable(item.obstacleType);
    }
  }

  void InspectBlock(const BlockData& block) {
    if (block.blockType == BlockType::None) return;
    const auto shape = BlockModelFactory::GetShape(block.blockType);
    // An empty shape has to throw here, or the loop at the end would cover nothing and let the
    // block through.
    if (shape.empty()) throw engine::Error("no block can be made of {}", block.ToString());
    if (BlockModelFactory::GetDurability(block) < 1)
      throw engine::Error("{} holds nothing", block.ToString());
    if (block.blockType == BlockType::IceCreamMachineBlock && block.secondaryItemsAmount.empty()) {
      throw engine::Error("{} has no amount of special ice creams", block.ToString());
    }
    // The shape's offsets count from the block's recorded square.
    for (const SquarePosition offset : shape) Cover(block.x + offset.col, block.y + offset.row);
  }

  void InspectCloth(const TableClothData& cloth) {
    RequireFirst(clothTypes, cloth.targetType, "table cloths");
    if (cloth.amount < 1) throw engine::Error("a table cloth collects nothing");
    RequireWithinRing("a table cloth", cloth.primaryX, cloth.primaryY);
    RequireWithinRing("a table cloth", cloth.secondaryX, cloth.secondaryY);
    // Both corners are included, and y climbs from the lower one. From [2,5] to [4,4] this covers
    // columns 2 to 4 in rows 4 and 5, six squares.
    for (int x = cloth.primaryX; x <= cloth.secondaryX; ++x) {
      for (int y = cloth.secondaryY; y <= cloth.primaryY; ++y) Cover(x, y);
    }
  }

  // The camera and the player's touches follow the area, so it must lie on the board.
  void InspectArea(const BoardAreaData& area) const {
    // Unlike blocks and gnomes, an area may not reach into the ring. With both corners on the
    // board and in order, everything between them is on it too.
    if (!level.IsOnBoard(area.startX, area.startY) || !level.IsOnBoard(area.endX, area.endY) ||
        area.startX > area.endX || area.startY > area.endY) {
      throw engine::Error("board area {} from [{},{}] to [{},{}] does not lie on the board", area.index,
                          area.startX, area.startY, area.endX, area.endY);
    }
    // Holes do not count, so an area made only of them is refused.
    const auto isInArea = [&](const SquareData& square) {
      return square.squareType == SquareType::Base && square.x >= area.startX && square.x <= area.endX &&
             square.y >= area.startY && square.y <= area.endY;
    };
    if (std::ranges::none_of(level.squares, isInArea))
      throw engine::Error("board area {} has no square to play", area.index);
  }

  // Gnomes are not entered in covered, so they may share squares with blocks, cloths and one
  // another.
  void InspectGnome(const GnomeData& gnome) const {
    for (const SquarePosition offset : GnomeModelFactory::GetShape(gnome.gnomeType)) {
      RequireWithinRing("a gnome", gnome.x + offset.col, gnome.y + offset.row);
    }
  }

  const LevelData& level;
  std::set<std::pair<int, int>> recorded;
  std::set<std::pair<int, int>> covered;
  std::set<TargetType> clothTypes;
};

}  // namespace

// Each call makes a new inspector, so nothing recorded for one level affects the next. Only
// engine::Error becomes a result; any other exception passes through to the caller.
std::optional<std::string> FindLevelFault(const LevelData& levelData) {
  try {
    LevelInspector(levelData).Inspect();
    return std::nullopt;
  } catch (const engine::Error& fault) {
    return fault.what();
  }
}

}  // namespace Match3
