/*
 * Opens with either a newspaper or a support message as its first parameter, takes the rewards
 * from it, and removes it. OnStart commits the rewards and lists them; Claim, reached by the
 * button or by escape, submits the same list held in _rewards. Any other parameter is logged and
 * closes the popup at once.
 */
#include "app/support/SupportPopup.h"

#include "backend/sdk/messages/MessagePayloads.h"
#include "core/localization/time/TimeSpanUI.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeExtension.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/news/NewspaperManager.h"
#include "social/MessageManager.h"

namespace quimbrell {

ENGINE_COMPONENT(SupportRewardItem);
ENGINE_COMPONENT(SupportPopup);

void SupportRewardItem::Fields(engine::Archive& a) {
  a("RewardImage", RewardImage);
  a("ValueLabel", ValueLabel);
  a("ValueTimeSpan", ValueTimeSpan);
}

void SupportRewardItem::Init(const ExchangeData& reward) {
  RewardImage->SetSprite(ExchangeExtension::GetSprite(reward));
  ExchangeExtension::ShowValue(reward, *ValueLabel, ValueTimeSpan.Get());
}

void SupportPopup::Fields(engine::Archive& a) {
  a("ShineTemplate", ShineTemplate);
  a("SupportRewardItemTemplate", SupportRewardItemTemplate);
  a("RewardRoot", RewardRoot);
  a("ShineRoot", ShineRoot);
  a("ClaimButton", ClaimButton);
  a("Panel", Panel);
  a("BigVersionSize", BigVersionSize);
}

void SupportPopup::OnStart() {
  // The conditional makes a copy, which the reference keeps alive to the end of the method. The
  // pointers taken from it below therefore stay valid while the source is being removed. Without
  // parameters it is an empty any, which matches neither cast.
  const std::any& source = Data->Parameters.empty() ? std::any() : Data->Parameters.front();
  using Message = std::shared_ptr<NimbCore::NimbMessageInfo>;
  if (const auto* newspaper = std::any_cast<Newspaper>(&source)) {
    _rewards = newspaper->Rewards;
    // Committed before the source is removed: in the other order, a stop between the two would
    // leave the rewards recorded nowhere.
    exchange->CommitExchanges(_rewards, LogConstants::SUPPORT_COMPENSATION, 0);
    newspapers->RemoveNewspaper(*newspaper);
  } else if (const auto* message = std::any_cast<Message>(&source);
             message && *message && (*message)->GetMessage<NimbCore::NimbSupportMessage>()) {
    // Copied into the popup, since Claim needs the rewards after the message has left the mailbox.
    _rewards = (*message)->GetMessage<NimbCore::NimbSupportMessage>()->rewardList;
    exchange->CommitExchanges(_rewards, LogConstants::SUPPORT_COMPENSATION, 0);
    (*message)->ChangeState(NimbCore::MessageState::Read);
    messages->RemoveMessage(*message, true);
  } else {
    LogManager::sendLogErrorEvent("Invalid support message data.", LogPriority::HIGH, "SupportPopup",
                                  "Start");
    // Returns before the claim button is bound. _rewards is still empty, so an escape has nothing
    // to submit.
    return Close();
  }

  OnTap(ClaimButton, &SupportPopup::Claim);
  // From the last shown to the first; those after the sixth are paid without being shown.
  const int shown = std::min(static_cast<int>(_rewards.size()), MaxShownRewards);
  // With eight rewards, shown is 6 and the loop runs from index 5 down to 0, so the first reward
  // is instantiated last.
  for (int i = shown - 1; i >= 0; --i) {
    if (ShineTemplate) engine::Instantiate(ShineTemplate, ShineRoot);
    const auto item = engine::Instantiate<SupportRewardItem>(SupportRewardItemTemplate, RewardRoot);
    item->Init(_rewards[i]);
  }
  // Four or more visible rewards take the larger panel; a BigVersionSize of 0 keeps the size it
  // has.
  if (shown >= 4 && Panel && BigVersionSize > 0) Panel->SetSize(engine::Vertical, BigVersionSize);
}

// Once only: a tap during the closing animation would submit again.
void SupportPopup::Claim() {
  if (IsClosing()) return;
  // Goes through the whole list, not just the items on display: of eight rewards, all eight are
  // submitted.
  for (const ExchangeData& reward : _rewards)
    exchange->SubmitExchange(reward, LogConstants::SUPPORT_COMPENSATION, 0);
  Close();
}

}  // namespace quimbrell
