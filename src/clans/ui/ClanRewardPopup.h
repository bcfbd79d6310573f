#pragma once

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"

namespace engine {
class Image;
}

namespace quimbrell {

class ExchangeManager;
class LocalizedLabelUI;
class TimeSpanUI;

// The coins of the first opening of the club popup. They are in the journal from the moment it starts, so a
// game that ends before Claim pays them at the next start.
class ClanRewardPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { Claim(); }
  // Once: a second tap, or the back key while it closes, is ignored.
  void Claim();

  engine::Ref<engine::Image> RewardImage;
  engine::Ref<LocalizedLabelUI> ValueLabel;
  engine::Ref<TimeSpanUI> ValueTimeSpan;
  engine::Ref<engine::Button> ClaimButton;

 private:
  void OnStart() override;

  engine::Inject<ExchangeManager> exchangeManager;
  ExchangeData _exchangeData;
};

}  // namespace quimbrell
