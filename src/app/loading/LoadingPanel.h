#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

// The spinner that covers the screen while a purchase or a sign-in is pending.
class LoadingPanel : public engine::Component {
 public:
  static void Show();
  static void Hide();

  void Fields(engine::Archive& a) override;

 private:
  static inline engine::Ref<engine::Node> Instance;

  void OnEnable() override { Run(Turn()); }
  engine::Routine Turn();

  engine::Ref<engine::Node> LoaderImage;
  float TurnPerSecond = 12;  // steps
  int Step = 12;             // how many make a full turn
};

}  // namespace quimbrell
