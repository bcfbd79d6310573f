#pragma once

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"

namespace engine {
class Image;
class Label;
class RectTransform;
class Template;
}  // namespace engine

namespace quimbrell {

class ExchangeManager;
class MessageManager;
class NewspaperManager;
class TimeSpanUI;

// One compensation reward: its picture and amount, or its duration.
class SupportRewardItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const ExchangeData& reward);

 private:
  engine::Ref<engine::Image> RewardImage;
  engine::Ref<engine::Label> ValueLabel;
  engine::Ref<TimeSpanUI> ValueTimeSpan;
};

// Hands over what the support team sent: the rewards of a support newspaper or of a support message. The
// source leaves the mailbox and the rewards are journalled as it opens; the claim pays them.
class SupportPopup : public BasePopup {
 public:
  static constexpr int MaxShownRewards = 6;

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { Claim(); }

 private:
  void OnStart() override;
  void Claim();

  engine::Inject<ExchangeManager> exchange;
  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<MessageManager> messages;

  std::shared_ptr<engine::Template> ShineTemplate;
  std::shared_ptr<engine::Template> SupportRewardItemTemplate;
  engine::Ref<engine::Node> RewardRoot;
  engine::Ref<engine::Node> ShineRoot;
  engine::Ref<engine::Button> ClaimButton;
  engine::Ref<engine::RectTransform> Panel;
  float BigVersionSize = 0;

  std::vector<ExchangeData> _rewards;
};

}  // namespace quimbrell
