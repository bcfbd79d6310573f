#pragma once

#include "economy/ExchangeData.h"
#include "engine/scene/Component.h"

namespace quimbrell {

// A booster's icon that flies to the Play button once it starts, and then destroys itself.
class BoosterTweenComponent : public engine::Component {
 public:
  void SetTween(BoosterType type);
};

}  // namespace quimbrell
