/*
 * Picks the joint sprite for each corner point where walls meet. The controller asks the view to
 * update the four corners of a square, and the tile on each corner then runs SetConnector through
 * SetBorder. That reads the walls from WallManager as a set of arm bits and looks the set up in a
 * table of sprites and turns.
 */
#include "match3/view/borders/WallConnectors.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "match3/model/walls/WallManager.h"

namespace Match3 {
namespace {

// One bit for each direction in which a wall can leave the corner, so that a sum names a whole
// joint: down and right make 3, all but down makes 14.
enum Arm { Down = 1, Right = 2, Up = 4, Left = 8, AllArms = 15 };

// The walls that meet on the top-right corner of a square.
int ArmsAt(SquarePosition bottomLeft) {
  const SquarePosition bottomRight = bottomLeft + SquarePosition::Right;
  const SquarePosition topLeft = bottomLeft + SquarePosition::Up;
  const SquarePosition topRight = bottomLeft + SquarePosition::TopRight;
  const auto arm = [](Arm which, SquarePosition a, SquarePosition b) {
    return WallManager::Instance->IsWallBlockingBetween(a, b) ? which : 0;
  };
  // An arm is the wall between the two squares on either side of it. A wall between the
  // bottom-left and bottom-right squares, for example, runs down from the corner.
  return arm(Down, bottomLeft, bottomRight) | arm(Right, bottomRight, topRight) | arm(Up, topRight, topLeft) |
         arm(Left, topLeft, bottomLeft);
}

}  // namespace

ENGINE_COMPONENT(WallConnectorView);
ENGINE_COMPONENT(WallConnectorsView);
ENGINE_COMPONENT(WallConnectorsController);

void WallConnectorView::Fields(engine::Archive& a) {
  CornerTileView::Fields(a);
  a("fourSided", fourSided);
  a("threeSided", threeSided);
  a("twoSidedCorner", twoSidedCorner);
  a("twoSidedStraight", twoSidedStraight);
}

void WallConnectorView::SetConnector() {
  using Self = WallConnectorView;
  struct Rule {
    int arms;
    std::shared_ptr<engine::Sprite> Self::* sprite;
    float degrees;
    bool isMirrored = false;
  };
  // Turns are counterclockwise from the way each sprite is drawn: the corner's down and right arms
  // become right and up at 90 degrees. The mirrored row flips it about the vertical axis instead,
  // so that right becomes left.
  static constexpr Rule rules[] = {
      {Down | Right, &Self::twoSidedCorner, 0},
      {Right | Up, &Self::twoSidedCorner, 90},
      {Up | Left, &Self::twoSidedCorner, 180},
      {Down | Left, &Self::twoSidedCorner, 0, true},
      {Right | Left, &Self::twoSidedStraight, 0},
      {Down | Up, &Self::twoSidedStraight, 90},
      {AllArms ^ Down, &Self::threeSided, 0},
      {AllArms ^ Right, &Self::threeSided, 90},
      {AllArms ^ Up, &Self::threeSided, 180},
      {AllArms ^ Left, &Self::threeSided, 270},
      {AllArms, &Self::fourSided, 0},
  };

  const int arms = ArmsAt(pos);
  const auto rule = std::ranges::find(rules, arms, &Rule::arms);
  // No arm, or a single one, has no rule, so a wall's free end gets no joint and an earlier sprite
  // is removed.
  const bool isShown = rule != std::end(rules);
  SpriteRef->sprite = isShown ? this->*rule->sprite : nullptr;
  // The cross looks the same whichever way it is turned, so it keeps the connector's turn.
  if (isShown && arms != AllArms) node->localEuler = {0, rule->isMirrored ? 180 : 0, rule->degrees};
}

void WallConnectorsController::Fields(engine::Archive& a) { a("view", view); }

void WallConnectorsController::UpdateConnectorsAt(SquarePosition position) {
  // A tile stands for the top-right corner of its square, so the other three corners belong to the
  // squares below, to the left and diagonally between.
  for (const SquarePosition offset :
       {SquarePosition::Self, SquarePosition::Down, SquarePosition::Left, SquarePosition::BottomLeft}) {
    view->UpdateBordersAt(position + offset);
  }
}

}  // namespace Match3
