#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/scene/Component.h"
#include "match3/model/board/SquarePosition.h"

namespace engine {
class SpriteRenderer;
class Template;
struct Sprite;
}  // namespace engine

// Whatever is drawn as one continuous region is made of tiles that sit on the points where four squares
// meet. A tile is anchored at the bottom-left of its four, and chooses its sprite from which are filled.
namespace Match3 {

class CornerTileView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetPos(SquarePosition anchor) { pos = anchor; }
  virtual void SetBorder() = 0;

  engine::Ref<engine::SpriteRenderer> SpriteRef;
  SquarePosition pos;
};

class RegionTileView : public CornerTileView {
 protected:
  enum Quarter { BL = 1, BR = 2, TL = 4, TR = 8 };

  // How many of the region's elements are on the square.
  virtual int CountAt(SquarePosition square) const = 0;
  // The filled quarters; none when there are more than four elements in all.
  int Filled() const;
};

// Five sprites, turned to fit.
class RotatedTileView : public RegionTileView {
 public:
  void Fields(engine::Archive& a) override;
  void SetBorder() override;

 protected:
  std::shared_ptr<engine::Sprite> CornerInner;  // BL is filled
  std::shared_ptr<engine::Sprite> CornerOuter;  // all but BL
  std::shared_ptr<engine::Sprite> Side;         // BL and BR
  std::shared_ptr<engine::Sprite> Inside;
  std::shared_ptr<engine::Sprite> Cross;  // BL and TR
};

// A sprite for each of the fifteen patterns, so that light can fall from one side.
class UprightTileView : public RegionTileView {
 public:
  void Fields(engine::Archive& a) override;
  void SetBorder() override;

 private:
  std::array<std::shared_ptr<engine::Sprite>, 16> sprites;  // by the filled quarters
};

// Keeps the tiles of one region. A tile is made at its first update, and stays until all are cleared.
class CornerTilesView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void UpdateBordersAt(SquarePosition anchor);
  // The tiles of a square and of its eight neighbours.
  void UpdateBordersAround(SquarePosition square);
  void ClearBorders();

  engine::Ref<CornerTileView> TileAt(SquarePosition anchor) const;

 private:
  virtual void OnTileMade(CornerTileView& tile) {}

  std::shared_ptr<engine::Template> borderTemplate;
  engine::Ref<engine::Node> borderRoot;
  std::map<int, engine::Ref<CornerTileView>> borders;  // by the anchor's hash
};

}  // namespace Match3
