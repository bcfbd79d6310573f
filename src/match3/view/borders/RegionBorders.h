#pragma once

#include "match3/view/borders/CornerTiles.h"
#include "match3/view/common/AnimationCompleteComponent.h"

// Honey, jam and carpet, each drawn as one region.
namespace Match3 {

class HoneyBorderView : public RotatedTileView {
  int CountAt(SquarePosition square) const override;
};

class JamBorderView : public UprightTileView {
  int CountAt(SquarePosition square) const override;
};

class CarpetBorderView : public UprightTileView {
  int CountAt(SquarePosition square) const override;
};

class HoneyBordersView : public CornerTilesView {};
class JamBordersView : public CornerTilesView {};
class CarpetBordersView : public CornerTilesView {};

// What the board calls when an element of a region has come, changed or gone.
class RegionBordersController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void UpdateBordersAt(SquarePosition position) { bordersView->UpdateBordersAround(position); }
  void Clear() { bordersView->ClearBorders(); }

 private:
  engine::Ref<CornerTilesView> bordersView;
};

class HoneyBordersController : public RegionBordersController {};
class JamBordersController : public RegionBordersController {};
class CarpetBordersController : public RegionBordersController {};

// On the effect that spreads carpet onto a square. Its own action outlasts ClearEvents.
class CarpetAnimationComponent : public AnimationCompleteComponent {
 public:
  void Events(engine::AnimationEvent& e) override;

  void RegisterUpdateBordersEvent(engine::Action<> action) { updateBordersEvent = std::move(action); }

 private:
  engine::Action<> updateBordersEvent;
};

}  // namespace Match3
