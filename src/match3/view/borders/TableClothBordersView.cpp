/*
 * Draws one block of table cloth as a resizable base with an inset pattern, plus border tiles
 * round the squares that it covers. SetBorders stores those squares and then refreshes the tiles
 * round each; a tile, linked to this view by OnTileMade, asks HasPosition whether a square is
 * cloth. Animate shrinks the base from the height that Set gave it.
 */
#include "match3/view/borders/TableClothBordersView.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweens.h"

namespace Match3 {

ENGINE_COMPONENT(TableClothBordersView);
ENGINE_COMPONENT(TableClothBorderView);

void TableClothBordersView::Fields(engine::Archive& a) {
  CornerTilesView::Fields(a);
  a("baseRenderer", baseRenderer);
  a("patternRenderer", patternRenderer);
}

void TableClothBordersView::Set(int width, int height) {
  constexpr float overhang = 0.1f;
  constexpr float hem = 0.15f;
  // A 3 by 2 cloth gets a base of 3.1 by 2.1 and a pattern of 2.8 by 1.8, the hem being taken off
  // on both sides.
  baseRenderer->size = engine::Vec2(width, height) + overhang;
  patternRenderer->size = baseRenderer->size - 2 * hem;
}

void TableClothBordersView::SetBorders(std::vector<SquarePosition> covered) {
  // The full list must be in place before the first update, since the tiles look up neighbouring
  // squares in it.
  positions = std::move(covered);
  for (const SquarePosition position : positions) UpdateBordersAround(position);
}

bool TableClothBordersView::HasPosition(SquarePosition position) const {
  return std::ranges::find(positions, position) != positions.end();
}

void TableClothBordersView::FadeBorders() {
  for (const auto& tile : node->GetAllInChildren<TableClothBorderView>()) {
    engine::tween::Fade(tile->SpriteRef, 0, 0.15f).SetDelay(0.1f);
  }
}

void TableClothBordersView::Animate() {
  const float full = baseRenderer->size.y;
  engine::tween::Value(this, full, 0, full * 0.2f, [this, full](float height) {
    baseRenderer->size.y = height;
    // Moving down by half of the lost height holds the bottom edge still: from 2.1 to 1.1 the node
    // moves by -0.5.
    baseRenderer->node->localPosition = {0, (height - full) / 2, 0};
  });
}

void TableClothBordersView::OnTileMade(CornerTileView& tile) {
  tile.node->Get<TableClothBorderView>()->SetBordersView(this);
}

}  // namespace Match3
