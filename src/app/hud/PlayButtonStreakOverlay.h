#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}  // namespace engine

namespace quimbrell {

class InventoryManager;

// The streak's flames on the Play button, while a streak event runs: as many lit as levels won in a row.
class PlayButtonStreakOverlay : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Plays the rise to the current streak, StreakRise1 for none.
  void RefreshStreakArea();

 private:
  engine::Inject<InventoryManager> _inventoryManager;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace quimbrell
