#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

// Destroys a one-off effect after some seconds of real time.
class DestroyOnCompleteComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("destroyTime", destroyTime); }

 private:
  void OnAwake() override { awakeTime = engine::Time::Realtime(); }
  void OnUpdate() override;

  float destroyTime = 1;
  double awakeTime = 0;
};

}  // namespace Match3
