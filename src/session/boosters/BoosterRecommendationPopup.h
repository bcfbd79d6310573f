#pragma once

#include "session/boosters/BoosterPopup.h"

namespace quimbrell {

// Suggests a booster for the retry to a player who keeps losing.
class BoosterRecommendationPopup : public BoosterPopup {
 public:
  void Init(BoosterType type) { boosterType = type; }
  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { Retry({}); }  // the cross

 private:
  void OnStart() override;
  void UseButtonClicked();
  void Retry(std::vector<BoosterType> boosters);

  engine::Ref<engine::Button> UseButton;
};

}  // namespace quimbrell
