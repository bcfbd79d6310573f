#pragma once

#include "match3/view/borders/CornerTiles.h"

namespace Match3 {

// The joint on a corner point where two or more walls meet.
class WallConnectorView : public CornerTileView {
 public:
  void Fields(engine::Archive& a) override;

  void SetConnector();

 private:
  void SetBorder() override { SetConnector(); }

  std::shared_ptr<engine::Sprite> fourSided;
  std::shared_ptr<engine::Sprite> threeSided;        // all but down
  std::shared_ptr<engine::Sprite> twoSidedCorner;    // down and right
  std::shared_ptr<engine::Sprite> twoSidedStraight;  // left and right
};

class WallConnectorsView : public CornerTilesView {};

class WallConnectorsController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // The joints on the square's four corners.
  void UpdateConnectorsAt(SquarePosition position);
  void Clear() { view->ClearBorders(); }

 private:
  engine::Ref<WallConnectorsView> view;
};

}  // namespace Match3
