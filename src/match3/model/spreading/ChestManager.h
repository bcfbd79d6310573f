#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

// Tells the chests in play of each move.
class ChestManager : public engine::Component {
 public:
  static inline engine::Ref<ChestManager> Instance;

  void RegisterMove();

 private:
  void OnAwake() override { Instance = this; }
};

}  // namespace Match3
