#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// The settings of the authoring environment's screenshot tool, kept on a scene object. The game takes no
// screenshots with them.
class ScreenshotHelperComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  std::string folder = "E:/quimbrell_screenshots/";
  int superSize = 1;  // the resolution multiplier of a capture
};

}  // namespace quimbrell
