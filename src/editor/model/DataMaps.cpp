#include "editor/model/DataMaps.h"

#include <map>

namespace Match3Editor {

int LayerExtansions::GetOrder(Layer layer) {
  using enum Layer;
  switch (layer) {
    case Grid:
      return 0;
    case Gnome:
      return 1;
    case Floor:
      return 2;
    case Drop:
      return 3;
    case UpperDrop:
      return 4;
    case Top:
      return 5;
    case Wall:
      return 6;
    case Cover:
      return 7;
    case MetaEnter:
      return 8;
    case MetaExit:
      return 9;
    case NoJam:
      return 10;
    case NoShuffle:
      return 11;
    case NoIceCreamMachine:
      return 12;
  }
  return 0;
}

namespace DataMaps {

using Match3::GnomeType;
using Match3::ObstacleType;

std::optional<Layer> LayerOf(ObstacleType type) {
  using enum ObstacleType;
  switch (type) {
    case None:
      return Layer::Grid;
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
    default:
      return engine::IsDefined(type) ? std::optional(Layer::Drop) : std::nullopt;
  }
}

const std::vector<glm::ivec2>& GnomeSize(GnomeType type) {
  static const std::map<GnomeType, std::vector<glm::ivec2>> sizes = {
      {GnomeType::Gnome2x1H, {{-1, 0}}},
      {GnomeType::Gnome2x1V, {{0, -1}}},
      {GnomeType::Gnome3x1H, {{-1, 0}, {-2, 0}}},
      {GnomeType::Gnome3x1V, {{0, -1}, {0, -2}}},
      {GnomeType::Gnome5x2H,
       {{0, -1}, {-1, -1}, {-2, -1}, {-3, -1}, {-4, -1}, {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}}},
      {GnomeType::Gnome5x2V,
       {{1, 0}, {1, -1}, {1, -2}, {1, -3}, {1, -4}, {0, -1}, {0, -2}, {0, -3}, {0, -4}}},
  };
  static const std::vector<glm::ivec2> none;
  const auto found = sizes.find(type);
  return found == sizes.end() ? none : found->second;
}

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

std::string DropColor(Match3::DropType type) {
  using enum Match3::DropType;
  switch (type) {
    case Color1:
      return "blue";
    case Color2:
      return "green";
    case Color3:
      return "yellow";
    case Color4:
      return "purple";
    case Color5:
      return "red";
    case Color6:
      return "cyan";
    default:
      return "";
  }
}

}  // namespace DataMaps

}  // namespace Match3Editor
