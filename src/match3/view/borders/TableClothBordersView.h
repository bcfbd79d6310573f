#pragma once

#include <vector>

#include "match3/view/borders/CornerTiles.h"

namespace Match3 {

// The cloth of one table-cloth block: a base of any size, and tiles round the squares that it is given.
class TableClothBordersView : public CornerTilesView {
 public:
  void Fields(engine::Archive& a) override;

  void Set(int width, int height);
  void SetBorders(std::vector<SquarePosition> covered);
  bool HasPosition(SquarePosition position) const;
  void FadeBorders();
  // Rolls the base up towards its bottom edge.
  void Animate();

  engine::Ref<engine::SpriteRenderer> baseRenderer;

 private:
  void OnTileMade(CornerTileView& tile) override;

  engine::Ref<engine::SpriteRenderer> patternRenderer;  // tiled, within the base's hem
  std::vector<SquarePosition> positions;
};

class TableClothBorderView : public UprightTileView {
 public:
  void SetBordersView(engine::Ref<TableClothBordersView> view) { bordersView = view; }

 private:
  int CountAt(SquarePosition square) const override { return bordersView->HasPosition(square); }

  engine::Ref<TableClothBordersView> bordersView;
};

}  // namespace Match3
