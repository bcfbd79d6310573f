#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

// Tells the bowls in play of each move.
class BowlManager : public engine::Component {
 public:
  static inline engine::Ref<BowlManager> Instance;

  void RegisterMove();

 private:
  void OnAwake() override { Instance = this; }
};

}  // namespace Match3
