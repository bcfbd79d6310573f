#pragma once

#include "engine/base/Ref.h"

namespace quimbrell {

class ItemVisualBase;

// The bounce of a pressed item.
struct ItemInteractionVisualHelper {
  // Nothing when the visual takes the press itself (a table collects its coins).
  static void OnPress(engine::Ref<ItemVisualBase> visual);
};

}  // namespace quimbrell
