/*
 * Holds the table of match shapes, the orders in which they are tried, and the arithmetic that
 * lays one on the board. InOrder turns shape numbers into pointers into the table. The table and
 * the lists are constant statics built on first use, so these pointers stay valid for as long as
 * matches need them.
 */
#include "match3/rules/matching/MatchTemplate.h"

namespace Match3 {
namespace {

// Numbers run from 1 to 35 and are not checked. The lists below refer to shapes by number, so an
// entry put in the middle would shift the meaning of all later numbers; add new ones at the end.
const MatchTemplate& Shape(int number) {
  using enum DropType;
  // A row of four makes the firework that clears a column, and the other way round.
  // clang-format off
  static const MatchTemplate shapes[] = {
      /*  1 */ {0, None, {{0, 0}, {1, 0}, {2, 0}}},
      /*  2 */ {0, None, {{0, 0}, {0, 1}, {0, 2}}},
      /*  3 */ {10, Plane, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      /*  4 */ {20, FireworkVertical, {{-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
      /*  5 */ {20, FireworkHorizontal, {{0, -1}, {0, 0}, {0, 1}, {0, 2}}},
      /*  6 */ {50, Rainbow, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}},
      /*  7 */ {50, Rainbow, {{0, 2}, {0, 1}, {0, 0}, {0, -1}, {0, -2}}},
      /*  8 */ {15, Plane, {{0, 0}, {1, 0}, {-1, 0}, {1, 1}, {0, 1}}},
      /*  9 */ {15, Plane, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {0, 1}}},
      /* 10 */ {15, Plane, {{0, 0}, {1, 0}, {-1, 1}, {1, 1}, {0, 1}}},
      /* 11 */ {15, Plane, {{0, 0}, {1, 0}, {2, 1}, {1, 1}, {0, 1}}},
      /* 12 */ {15, Plane, {{0, 0}, {1, 0}, {0, 2}, {1, 1}, {0, 1}}},
      /* 13 */ {15, Plane, {{0, 0}, {1, 0}, {1, 2}, {1, 1}, {0, 1}}},
      /* 14 */ {15, Plane, {{0, 0}, {1, 0}, {0, -1}, {1, 1}, {0, 1}}},
      /* 15 */ {15, Plane, {{0, 0}, {1, 0}, {1, -1}, {1, 1}, {0, 1}}},
      /* 16 */ {30, Bomb, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
      /* 17 */ {30, Bomb, {{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {-2, 0}}},
      /* 18 */ {30, Bomb, {{0, 0}, {0, -1}, {0, -2}, {1, 0}, {2, 0}}},
      /* 19 */ {30, Bomb, {{0, 0}, {0, -1}, {0, -2}, {-1, 0}, {-2, 0}}},
      /* 20 */ {40, Bomb, {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, -2}}},
      /* 21 */ {40, Bomb, {{0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, 2}}},
      /* 22 */ {40, Bomb, {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {2, 0}}},
      /* 23 */ {40, Bomb, {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {-2, 0}}},
      /* 24 */ {45, Bomb, {{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {1, 0}, {2, 0}}},
      /* 25 */ {45, Bomb, {{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {1, 0}, {-2, 0}}},
      /* 26 */ {45, Bomb, {{0, 0}, {0, -1}, {0, -2}, {1, 0}, {-1, 0}, {2, 0}}},
      /* 27 */ {45, Bomb, {{0, 0}, {0, -1}, {0, -2}, {-1, 0}, {1, 0}, {-2, 0}}},
      /* 28 */ {45, Bomb, {{0, 0}, {0, 1}, {0, 2}, {0, -1}, {1, 0}, {2, 0}}},
      /* 29 */ {45, Bomb, {{0, 0}, {0, 1}, {0, 2}, {0, -1}, {-1, 0}, {-2, 0}}},
      /* 30 */ {45, Bomb, {{0, 0}, {0, -1}, {0, -2}, {0, 1}, {1, 0}, {2, 0}}},
      /* 31 */ {45, Bomb, {{0, 0}, {0, -1}, {0, -2}, {0, 1}, {-1, 0}, {-2, 0}}},
      /* 32 */ {60, Rainbow, {{0, 0}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}, {0, -1}, {0, -2}}},
      /* 33 */ {60, Rainbow, {{0, 0}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}},
      /* 34 */ {60, Rainbow, {{0, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}, {1, 0}, {2, 0}}},
      /* 35 */ {60, Rainbow, {{0, 0}, {0, 1}, {0, 2}, {0, -1}, {0, -2}, {-1, 0}, {-2, 0}}},
  };
  // clang-format on
  return shapes[number - 1];
}

// Does not read the priority, so changing that value in the table does not move a shape within a
// list.
MatchTemplates InOrder(std::initializer_list<int> numbers) {
  MatchTemplates templates;
  for (const int number : numbers) templates.push_back(&Shape(number));
  return templates;
}

}  // namespace

// The order among equal priorities decides which pieces a match takes, so it is written out, not sorted.
const MatchTemplateLists& MatchTemplateLists::Get() {
  // A shape has to stand before the smaller ones it contains, because the search stops at the
  // first fit: a row of five also fits shapes 4 and 1, so 6 precedes both in allTemplates. Ties
  // matter too. At the centre of a plus of five drops only the two lines of three fit, and shape 1
  // takes the row because it comes before shape 2.
  static const MatchTemplateLists lists = {
      .primitiveTemplates = InOrder({3, 2, 1}),
      .complexTemplates = InOrder({35, 33, 32, 34, 6,  7,  24, 25, 26, 28, 29, 30, 31, 27, 20, 23,
                                   22, 21, 19, 17, 16, 18, 5,  4,  15, 14, 13, 12, 11, 10, 9,  8}),
      .allTemplates = InOrder({35, 33, 32, 34, 7, 6, 30, 28, 26, 25, 29, 31, 24, 27, 22, 23, 21, 20,
                               19, 17, 16, 18, 4, 5, 11, 10, 12, 13, 8,  15, 9,  14, 3,  1,  2}),
  };
  return lists;
}

std::vector<SquarePosition> FittedTemplate::SquaresAt(SquarePosition origin) const {
  std::vector<SquarePosition> squares;
  // Shape 4 sought at (5, 3) with offsetPosition {2, 0} covers columns 2 to 5 of row 3: cell {-1,
  // 0} gives 5 - 1 - 2 = 2, and cell {2, 0} gives the origin itself. The template pointer must be
  // set.
  for (const SquarePosition cell : matchTemplate->positions)
    squares.push_back(origin + cell - offsetPosition);
  return squares;
}

}  // namespace Match3
