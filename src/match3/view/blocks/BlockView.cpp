/*
 * Plays a block's decrease sound when a clip raises its event, and turns a place in the sorting
 * order into renderer orders.
 */
#include "match3/view/blocks/BlockView.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "match3/view/common/SortingLayerUtils.h"
#include "match3/view/sound/Match3SoundComponent.h"

namespace Match3 {

ENGINE_COMPONENT(CupcakeBlockView);
ENGINE_COMPONENT(SmoothieBlockView);
ENGINE_COMPONENT(PieBlockView);
ENGINE_COMPONENT(IceCreamMachineBlockView);

void BlockView::Fields(engine::Archive& a) {
  a("spriteRenderer", spriteRenderer);
  a("baseSortingOrder", baseSortingOrder);
  a("decreaseAudio", decreaseAudio);
}

void BlockView::Events(engine::AnimationEvent& e) {
  e("PlayDecreaseAudio", [this] { decreaseAudio->PlayAudio(); });
}

void BlockView::SetOrderLayer(int order, int) { spriteRenderer->sorting.order = order; }

void LayeredBlockView::SetOrderLayer(int order, int) {
  constexpr int band = 20;
  // Place 3 shifts the sprites by 60, so template orders 0 to 19 stay below 80, where place 4
  // begins.
  SortingLayerUtils::IncreaseAllSortingOrders(node, order * band);
}

}  // namespace Match3
