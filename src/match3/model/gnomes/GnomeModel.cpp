/*
 * Turns a gnome's base square and type into the list of squares it covers, by adding the type's
 * fixed offsets to the base.
 */
#include "match3/model/gnomes/GnomeModel.h"

#include "match3/model/level/LevelLife.h"

namespace Match3 {

std::vector<SquarePosition> GnomeModelFactory::GetShape(GnomeType type) {
  switch (type) {
    case GnomeType::Gnome2x1H:
      return {{0, 0}, {-1, 0}};
    case GnomeType::Gnome2x1V:
      return {{0, 0}, {0, -1}};
    case GnomeType::Gnome3x1H:
      return {{0, 0}, {-1, 0}, {-2, 0}};
    case GnomeType::Gnome3x1V:
      return {{0, 0}, {0, -1}, {0, -2}};
    // The wide shapes also take the row below the base or, when vertical, the column to its right.
    case GnomeType::Gnome5x2H:
      return {{0, 0}, {0, -1}, {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, {-1, -1}, {-2, -1}, {-3, -1}, {-4, -1}};
    case GnomeType::Gnome5x2V:
      return {{0, 0}, {1, 0}, {0, -1}, {0, -2}, {0, -3}, {0, -4}, {1, -1}, {1, -2}, {1, -3}, {1, -4}};
    default:
      return {};
  }
}

GnomeModel* GnomeModelFactory::Create(SquarePosition position, GnomeType type) {
  GnomeModel* gnome = LevelLife::Make<GnomeModel>(GnomeModel{position, type});
  // From base (5, 3), Gnome3x1H covers (5, 3), (4, 3) and (3, 3); a type without a shape covers
  // nothing.
  for (const SquarePosition offset : GetShape(type)) gnome->templatePositions.push_back(position + offset);
  return gnome;
}

}  // namespace Match3
