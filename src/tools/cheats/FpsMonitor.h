#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace quimbrell {

// The frame rate in a corner of the screen, green from the good rate on, yellow from the cautious one, red
// below. It counts real time, so a changed game speed does not fool it.
class FpsMonitor : public engine::Component {
 public:
  static constexpr char TemplateName[] = "Prefabs/FpsMonitor";

  void Fields(engine::Archive& a) override;
  void SetThresholds(int good, int caution);
  int GoodThreshold() const { return goodThreshold; }
  int CautionThreshold() const { return cautionThreshold; }
  float FramesPerSecond() const { return framesPerSecond; }

 private:
  void OnUpdate() override;

  engine::Ref<engine::Label> Label;
  int goodThreshold = 30;
  int cautionThreshold = 25;
  int frames = 0;
  double windowStart = -1;
  float framesPerSecond = 0;
};

}  // namespace quimbrell
