#pragma once

#include "session/boosters/BoosterPopup.h"

namespace quimbrell {

class TutorialManager;
class UITweenHelper;

// Gives a free pack of a booster that has just been unlocked, however it is closed.
//
//   popups->Queue<BoosterClaimPopup>(900, nullptr, BoosterType::Hammer);
class BoosterClaimPopup : public BoosterPopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 private:
  void OnStart() override;

  engine::Inject<TutorialManager> tutorials;
  engine::Inject<UITweenHelper> tweenHelper;

  engine::Ref<engine::Button> ClaimButton;
  int buyAmount = 0;
};

}  // namespace quimbrell
