#pragma once

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"

namespace engine {
class Image;
class Label;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class AdManager;
class AdsManager;
class ExchangeManager;
class PopupTemplateManager;
class RewardPackManager;
class TimeSpanUI;

// Waits while the video plays, and opens the prize when it was watched to the end. A video that never
// ends leaves it to the close button or the back key.
class AdLoadPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;
  void OnPopupDestroyed() override;

  engine::Ref<engine::Button> CloseButton;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<AdManager> ads;
  engine::Inject<PopupTemplateManager> templates;
};

// The prize of a watched video: the first reward of the first "AdReward" pack that the player can use.
class AdRewardPopup : public BasePopup {
 public:
  static constexpr char PackPrefix[] = "AdReward";

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { Claim(); }

 private:
  void OnStart() override;
  void Claim();

  engine::Inject<ExchangeManager> exchange;
  engine::Inject<RewardPackManager> packs;
  engine::Inject<AdManager> ads;

  engine::Ref<engine::Button> ClaimButton;
  engine::Ref<engine::Image> RewardImage;
  engine::Ref<engine::Label> RewardText;
  engine::Ref<TimeSpanUI> RewardTimeSpan;

  ExchangeData reward;
  int packId = -1;
};

// Offered in the bank when the channel reports a failed payment: a video for a prize instead. Not a popup of
// its own, but an object of the bank that the payment shows.
class AdTipRewardPopup : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Inject<AdsManager> ads;

  engine::Ref<engine::Button> AgreeButton;
  engine::Ref<engine::Button> CancelButton;
};

// The watch-and-win entry of the inbox's announcements and of the tasks.
class TaskWatchAndWin : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Click();

 private:
  void OnStart() override;

  engine::Inject<PopupManager> popups;
  engine::Ref<engine::Button> Button;
};

}  // namespace quimbrell
