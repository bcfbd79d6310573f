#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// For content authors: the lower a child stands, the later its sprite is drawn, so lower things cover higher.
class SortByAxis : public engine::Component {
 public:
  void SortByLocalY();
};

}  // namespace quimbrell
