/*
 * Moves the sprites of a node tree to another sorting layer and back, or shifts their order. The
 * list from ChangeAllLayerNames is the only record of the old layers, so the caller holds it for
 * ApplyPreviousLayers. After nested changes, apply the lists in reverse order.
 */
#include "match3/view/common/SortingLayerUtils.h"

#include "engine/render/SpriteRenderer.h"

namespace Match3 {

using namespace engine;

SortingLayerUtils::PreviousLayers SortingLayerUtils::ChangeAllLayerNames(Ref<Node> object,
                                                                         std::string_view layerName) {
  PreviousLayers layers;
  for (const auto& sprite : object->GetAllInChildren<SpriteRenderer>())
    layers.emplace_back(sprite, std::exchange(sprite->sorting.layer, layerName));
  return layers;
}

void SortingLayerUtils::ApplyPreviousLayers(const PreviousLayers& layers) {
  for (const auto& [sprite, layer] : layers) {
    // A sprite may have been destroyed since the list was made.
    if (sprite) sprite->sorting.layer = layer;
  }
}

void SortingLayerUtils::IncreaseAllSortingOrders(Ref<Node> object, int amount) {
  // Adding the same amount keeps the sprites' order among themselves; the negative amount undoes
  // it.
  for (const auto& sprite : object->GetAllInChildren<SpriteRenderer>(true)) sprite->sorting.order += amount;
}

}  // namespace Match3
