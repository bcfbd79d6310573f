/*
 * Tells the border tiles how much of a region lies on a square. Honey and jam count the matching
 * obstacles in the square's container, while carpet asks CarpetManager. The shared controller
 * refreshes the tiles around a changed square, and the carpet effect can run a registered action
 * from an event in its clip.
 */
#include "match3/view/borders/RegionBorders.h"

#include "engine/Engine.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/obstacles/ObstacleModel.h"
#include "match3/model/spreading/CarpetManager.h"

namespace Match3 {
namespace {

int CountOfFamily(SquarePosition position, ObstacleType family) {
  const SquareModel* square = position.Square();
  // Tiles on the rim also ask about positions beyond the board. These count as 0, and the test
  // must come before the container is read.
  if (!square || square->IsEmpty()) return 0;
  // Compares base types, so variants of one family count together. Two on one square give 2, which
  // goes into the tile's limit of four.
  return static_cast<int>(std::ranges::count_if(
      square->container->obstacles, [family](const auto* one) { return GetBaseType(one->type) == family; }));
}

}  // namespace

ENGINE_COMPONENT(HoneyBorderView);
ENGINE_COMPONENT(HoneyBordersView);
ENGINE_COMPONENT(HoneyBordersController);
ENGINE_COMPONENT(JamBorderView);
ENGINE_COMPONENT(JamBordersView);
ENGINE_COMPONENT(JamBordersController);
ENGINE_COMPONENT(CarpetBorderView);
ENGINE_COMPONENT(CarpetBordersView);
ENGINE_COMPONENT(CarpetBordersController);
ENGINE_COMPONENT(CarpetAnimationComponent);

int HoneyBorderView::CountAt(SquarePosition square) const {
  return CountOfFamily(square, ObstacleType::Honey1);
}

int JamBorderView::CountAt(SquarePosition square) const { return CountOfFamily(square, ObstacleType::Jam1); }

int CarpetBorderView::CountAt(SquarePosition square) const {
  return CarpetManager::Instance->HasCarpet(square);
}

void RegionBordersController::Fields(engine::Archive& a) { a("bordersView", bordersView); }

void CarpetAnimationComponent::Events(engine::AnimationEvent& e) {
  // Keeps the events of the base class working beside the one added here.
  AnimationCompleteComponent::Events(e);
  // The member is read when the event fires, so an action registered after this binding is still
  // the one that runs.
  e("OnUpdateBorders", [this] { Notify(updateBordersEvent); });
}

}  // namespace Match3
