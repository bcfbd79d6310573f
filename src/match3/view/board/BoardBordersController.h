#pragma once

#include "match3/view/borders/CornerTiles.h"

namespace Match3 {

// One tile of the frame round the playable squares, in the selected look of the board.
class BorderSquareView : public RotatedTileView {
 public:
  void SetBorder() override;

 private:
  int CountAt(SquarePosition square) const override { return square.IsPlayable(); }
};

// Puts a tile on every corner point of the board.
class BoardBordersView : public CornerTilesView {
 public:
  void Fields(engine::Archive& a) override;

  void SetBorders();

 private:
  int offset = 1;  // how many squares beyond the left and bottom edges the tiles begin
};

class BoardBordersController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetBorders() { boardBordersView->SetBorders(); }
  void Clear() { boardBordersView->ClearBorders(); }

 private:
  engine::Ref<BoardBordersView> boardBordersView;
};

}  // namespace Match3
