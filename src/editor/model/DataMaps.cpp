/*
 * Answers questions about layers, obstacles, gnomes and drop colours from fixed tables. A switch
 * assigns obstacle types to layers, and the map built from it serves LayerOf, which the palette
 * uses to place its obstacle tools. A value outside a table still gets an answer: order 0, no
 * layer, an empty list, "-1" or an empty string.
 */
#include "editor/model/DataMaps.h"

namespace Match3Editor {

// The layer ids cannot stand in for this order: NoJam has the higher id, 8000 against 7000, yet
// comes before NoShuffle, at 10 against 11.
const std::map<Layer, int> LayerExtansions::LayerOrders = {{Layer::Grid, 0},
                                                           {Layer::Gnome, 1},
                                                           {Layer::Floor, 2},
                                                           {Layer::Drop, 3},
                                                           {Layer::UpperDrop, 4},
                                                           {Layer::Top, 5},
                                                           {Layer::Wall, 6},
                                                           {Layer::Cover, 7},
                                                           {Layer::MetaEnter, 8},
                                                           {Layer::MetaExit, 9},
                                                           {Layer::NoJam, 10},
                                                           {Layer::NoShuffle, 11},
                                                           {Layer::NoIceCreamMachine, 12}};

int LayerExtansions::GetOrder(Layer layer) {
  const auto found = LayerOrders.find(layer);
  return found == LayerOrders.end() ? 0 : found->second;
}

namespace DataMaps {

using Match3::GnomeType;
using Match3::ObstacleType;

namespace {

std::optional<Layer> LayerOfType(ObstacleType type) {
  using enum ObstacleType;
  switch (type) {
    case None:
      return Layer::Grid;
    // The empty result keeps this type out of ObstacleLayerMap, so LayerOf finds nothing for it.
    case BlockPlaceholder:
      return std::nullopt;
    case Biscuit1:
    case Biscuit2:
    case Biscuit3:
    case Carpet1:
      return Layer::Floor;
    case Honey1:
    case Honey2:
    case Honey3:
    case Honey4:
    case Honey5:
    case Honey6:
    case IceCube1:
    case IceCube2:
    case Jam1:
      return Layer::UpperDrop;
    case Box1:
    case Box2:
    case Box3:
    case Box4:
    case Box5:
    case Chain1:
    case Chain2:
    case Garland1:
    case Garland2:
    case Garland3:
    case Garland4:
      return Layer::Top;
    case WallLeft:
    case WallRight:
    case WallUp:
    case WallDown:
      return Layer::Wall;
    // Types not listed above land on Drop, Coconut1 and Bowl1 among them. A new obstacle type for
    // another layer needs its own case.
    default:
      return Layer::Drop;
  }
}

}  // namespace

const std::map<ObstacleType, Layer>& ObstacleLayerMap() {
  // Built once, at the first call. Being local to the function, it is ready even if another
  // global's initialiser asks for it.
  static const std::map<ObstacleType, Layer> map = [] {
    std::map<ObstacleType, Layer> layers;
    for (const ObstacleType type : engine::EnumValues<ObstacleType>()) {
      if (const std::optional<Layer> layer = LayerOfType(type)) layers.emplace(type, *layer);
    }
    return layers;
  }();
  return map;
}

std::optional<Layer> LayerOf(ObstacleType type) {
  const auto found = ObstacleLayerMap().find(type);
  return found == ObstacleLayerMap().end() ? std::nullopt : std::optional(found->second);
}

// The square of placement is not listed, so a 5 by 2 gnome has 9 entries. Gnome3x1H placed at (5,
// 2) also covers (4, 2) and (3, 2), to the left, while Gnome5x2V spreads to the right and down.
const std::map<GnomeType, std::vector<glm::ivec2>> GnomeSizeMap = {
    {GnomeType::Gnome2x1H, {{-1, 0}}},
    {GnomeType::Gnome2x1V, {{0, -1}}},
    {GnomeType::Gnome3x1H, {{-1, 0}, {-2, 0}}},
    {GnomeType::Gnome3x1V, {{0, -1}, {0, -2}}},
    {GnomeType::Gnome5x2H,
     {{0, -1}, {-1, -1}, {-2, -1}, {-3, -1}, {-4, -1}, {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}}},
    {GnomeType::Gnome5x2V, {{1, 0}, {1, -1}, {1, -2}, {1, -3}, {1, -4}, {0, -1}, {0, -2}, {0, -3}, {0, -4}}},
};

const std::vector<glm::ivec2>& GnomeSize(GnomeType type) {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const std::vector<glm::ivec2> none;
  const auto found = GnomeSizeMap.find(type);
  return found == GnomeSizeMap.end() ? none : found->second;
}

// Width comes first, so the V forms read 1x2, 1x3 and 2x5.
std::string GnomeTypeToShortName(GnomeType type) {
  using enum GnomeType;
  switch (type) {
    case Gnome2x1H:
      return "2x1";
    case Gnome2x1V:
      return "1x2";
    case Gnome3x1H:
      return "3x1";
    case Gnome3x1V:
      return "1x3";
    case Gnome5x2H:
      return "5x2";
    case Gnome5x2V:
      return "2x5";
    default:
      return "-1";
  }
}

const std::map<Match3::DropType, std::string> DropColors = {
    {Match3::DropType::Color1, "blue"},   {Match3::DropType::Color2, "green"},
    {Match3::DropType::Color3, "yellow"}, {Match3::DropType::Color4, "purple"},
    {Match3::DropType::Color5, "red"},    {Match3::DropType::Color6, "cyan"}};

std::string DropColor(Match3::DropType type) {
  const auto found = DropColors.find(type);
  return found == DropColors.end() ? "" : found->second;
}

}  // namespace DataMaps

}  // namespace Match3Editor
