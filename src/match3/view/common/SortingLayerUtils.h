#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace Match3 {

struct SortingLayerUtils {
  using PreviousLayers = std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, std::string>>;

  static constexpr char SwapLayer[] = "Match3.Swap";
  static constexpr char ShuffleLayer[] = "Match3.Shuffle";
  static constexpr char UiLayer[] = "Match3.UI";

  // The sprites on the object and on its active descendants.
  static PreviousLayers ChangeAllLayerNames(engine::Ref<engine::Node> object, std::string_view layerName);
  static void ApplyPreviousLayers(const PreviousLayers& layers);
  // Inactive descendants too.
  static void IncreaseAllSortingOrders(engine::Ref<engine::Node> object, int amount);
};

}  // namespace Match3
