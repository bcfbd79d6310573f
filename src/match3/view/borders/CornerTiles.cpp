/*
 * Draws a region with tiles that sit on the corners between squares. CornerTilesView makes and
 * keeps the tiles by anchor; a tile asks CountAt about its four squares, packs the answer into
 * four bits and picks a sprite by them. RotatedTileView finds the bits in a table of sprites and
 * turns, UprightTileView uses them as an index. A tile learns of a change only through SetBorder,
 * so whoever changes a square must update the tiles that touch it.
 */
#include "match3/view/borders/CornerTiles.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "match3/model/board/BoardManager.h"

namespace Match3 {

void CornerTileView::Fields(engine::Archive& a) { a("SpriteRef", SpriteRef); }

int RegionTileView::Filled() const {
  // A tile anchored at (2,3) reads (2,3), (3,3), (2,4) and (3,4).
  static constexpr std::pair<Quarter, SquarePosition> quarters[] = {{BL, SquarePosition::Self},
                                                                    {BR, SquarePosition::Right},
                                                                    {TL, SquarePosition::Up},
                                                                    {TR, SquarePosition::TopRight}};
  int filled = 0;
  int elements = 0;
  for (const auto& [quarter, offset] : quarters) {
    const int count = CountAt(pos + offset);
    elements += count;
    if (count > 0) filled |= quarter;
  }
  // Counts of 1, 0, 2 and 0 add up to 3 and give BL | TL, which is 5. Counts of 2, 1, 1 and 1 add
  // up to 5, so the result is 0 and the tile draws nothing.
  return elements > 4 ? 0 : filled;
}

void RotatedTileView::Fields(engine::Archive& a) {
  RegionTileView::Fields(a);
  a("CornerInner", CornerInner);
  a("CornerOuter", CornerOuter);
  a("Side", Side);
  a("Inside", Inside);
  a("Cross", Cross);
}

void RotatedTileView::SetBorder() {
  using Self = RotatedTileView;
  struct Rule {
    int filled;
    std::shared_ptr<engine::Sprite> Self::* sprite;
    float degrees;
  };
  static constexpr int All = BL | BR | TL | TR;
  // Each quarter turn moves the filled corner on from BL to BR, TR and TL, so one sprite serves a
  // whole group. `All ^ BL` clears one bit: 15 ^ 1 = 14, the other three quarters.
  static constexpr Rule rules[] = {
      {BL, &Self::CornerInner, 0},
      {BR, &Self::CornerInner, 90},
      {TR, &Self::CornerInner, 180},
      {TL, &Self::CornerInner, 270},
      {BL | BR, &Self::Side, 0},
      {BR | TR, &Self::Side, 90},
      {TL | TR, &Self::Side, 180},
      {BL | TL, &Self::Side, 270},
      {BL | TR, &Self::Cross, 0},
      {TL | BR, &Self::Cross, 90},
      {All ^ BL, &Self::CornerOuter, 0},
      {All ^ BR, &Self::CornerOuter, 90},
      {All ^ TR, &Self::CornerOuter, 180},
      {All ^ TL, &Self::CornerOuter, 270},
      {All, &Self::Inside, 0},
  };

  const int filled = Filled();
  const auto rule = std::ranges::find(rules, filled, &Rule::filled);
  // A mask of 0 has no rule. The tile then loses its sprite but keeps its node for a later update,
  // and `rule` must not be read.
  const bool isShown = rule != std::end(rules);
  SpriteRef->sprite = isShown ? this->*rule->sprite : nullptr;
  // The fill looks the same whichever way it is turned, so it keeps the tile's turn.
  if (isShown && filled != All) node->localEuler = {0, 0, rule->degrees};
}

void UprightTileView::Fields(engine::Archive& a) {
  RegionTileView::Fields(a);
  a("cornerBottomLeft", sprites[BL]);
  a("cornerBottomRight", sprites[BR]);
  a("cornerTopLeft", sprites[TL]);
  a("cornerTopRight", sprites[TR]);
  // The side keys name the edge of the region, not the filled half: with the two lower quarters
  // filled, the region's top edge runs through the tile.
  a("sideTop", sprites[BL | BR]);
  a("sideRight", sprites[BL | TL]);
  a("sideLeft", sprites[BR | TR]);
  a("sideBottom", sprites[TL | TR]);
  a("cornerDoubleBL2TR", sprites[BL | TR]);
  a("cornerDoubleTL2BR", sprites[TL | BR]);
  // The inner corner keys name the one quarter that is empty.
  a("innerCornerTopRight", sprites[BL | BR | TL]);
  a("innerCornerTopLeft", sprites[BL | BR | TR]);
  a("innerCornerBottomRight", sprites[BL | TL | TR]);
  a("innerCornerBottomLeft", sprites[BR | TL | TR]);
  a("inside", sprites[BL | BR | TL | TR]);
}

// The mask is at most 15, within the array. Fields leaves slot 0 unset, so an empty pattern clears
// the sprite.
void UprightTileView::SetBorder() { SpriteRef->sprite = sprites[Filled()]; }

void CornerTilesView::Fields(engine::Archive& a) {
  a("borderTemplate", borderTemplate);
  a("borderRoot", borderRoot);
}

void CornerTilesView::UpdateBordersAt(SquarePosition anchor) {
  // The lookup adds an empty entry for a new anchor, and the reference lets the code below fill it
  // in place.
  engine::Ref<CornerTileView>& tile = borders[anchor.hash];
  if (!tile) {
    tile = engine::Instantiate<CornerTileView>(borderTemplate, borderRoot);
    tile->node->SetPosition(WorldPositionOf(anchor) + engine::Vec3(0.5f, 0.5f, 0));
    // The position has to be set before SetBorder, which reads the squares around it. OnTileMade
    // runs between the two, when the tile has its place but no chosen sprite yet.
    tile->SetPos(anchor);
    OnTileMade(*tile);
  }
  tile->SetBorder();
}

void CornerTilesView::UpdateBordersAround(SquarePosition square) {
  // Four of the nine tiles read the square itself: its own, and those anchored to the left, below,
  // and below to the left.
  UpdateBordersAt(square);
  for (const SquarePosition offset : SquarePosition::EightNeighbours) UpdateBordersAt(square + offset);
}

void CornerTilesView::ClearBorders() {
  for (const auto& [hash, tile] : std::exchange(borders, {})) tile->node->DestroyNow();
}

engine::Ref<CornerTileView> CornerTilesView::TileAt(SquarePosition anchor) const {
  // A plain find, since indexing would leave an empty entry behind for each anchor asked about.
  const auto found = borders.find(anchor.hash);
  return found == borders.end() ? nullptr : found->second;
}

}  // namespace Match3
