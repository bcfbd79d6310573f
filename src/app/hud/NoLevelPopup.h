#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

class LifeManager;

// Every level has been won. It offers to play an old one again.
class NoLevelPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Inject<LifeManager> _lifeManager;

  engine::Ref<engine::Button> OkButton;
  engine::Ref<engine::Button> PlayButton;
};

}  // namespace quimbrell
