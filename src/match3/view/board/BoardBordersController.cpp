/*
 * Frames the board by updating a corner tile at each anchor from `offset` squares before the first
 * column and row up to the last ones, with sprites from the board set selected in DebugManager.
 */
#include "match3/view/board/BoardBordersController.h"

#include "engine/Engine.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelModel.h"
#include "tools/DebugManager.h"

namespace Match3 {

ENGINE_COMPONENT(BorderSquareView);
ENGINE_COMPONENT(BoardBordersView);
ENGINE_COMPONENT(BoardBordersController);

void BorderSquareView::SetBorder() {
  // The members must be filled before the base call, which picks its sprite from them.
  const auto& sprites = DebugManager::Instance->GetSelectedBoardSprites();
  CornerInner = sprites.at(BoardSet::InnerCorner);
  CornerOuter = sprites.at(BoardSet::OuterCorner);
  Side = sprites.at(BoardSet::Side);
  Inside = sprites.at(BoardSet::Inside);
  Cross = sprites.at(BoardSet::Cross);
  RotatedTileView::SetBorder();
}

void BoardBordersView::Fields(engine::Archive& a) {
  CornerTilesView::Fields(a);
  a("offset", offset);
}

void BoardBordersView::SetBorders() {
  const LevelModel& level = *BoardManager::Instance->currentLevel;
  // A tile also reads the squares to its right and above. With an offset of 1 and a width of 9,
  // column -1 draws the left edge and column 8 the right.
  for (int col = -offset; col < level.width; ++col) {
    for (int row = -offset; row < level.height; ++row) UpdateBordersAt(SquarePosition::New(col, row));
  }
}

void BoardBordersController::Fields(engine::Archive& a) { a("boardBordersView", boardBordersView); }

}  // namespace Match3
