/*
 * Pays the coins for joining a club in two steps: the exchange is committed when the popup starts
 * and submitted on Claim, both times with the same data, log constant and last argument.
 */
#include "clans/ui/ClanRewardPopup.h"

#include "clans/model/ClanData.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/TimeSpanUI.h"
#include "data/logs/LogConstants.h"
#include "economy/exchange/ExchangeExtension.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanRewardPopup);

void ClanRewardPopup::Fields(engine::Archive& a) {
  a("RewardImage", RewardImage);
  a("ValueLabel", ValueLabel);
  a("ValueTimeSpan", ValueTimeSpan);
  a("ClaimButton", ClaimButton);
}

void ClanRewardPopup::OnStart() {
  _exchangeData = ExchangeData::Of(ScoreType::Coin, ClanConstants::JoinReward);
  exchangeManager->CommitExchange(_exchangeData, JoxLogConstants::CLAN_JOIN, 0);
  // Without a sprite for the exchange the image keeps the one it has.
  if (const auto sprite = ExchangeExtension::GetSprite(_exchangeData)) RewardImage->SetSprite(sprite);
  ValueLabel->SetLocalizationTextKey(ExchangeExtension::GetValueAsLocalizedKey(_exchangeData));
  if (ValueTimeSpan) {
    ValueTimeSpan->node->SetActive(ExchangeExtension::IsTimeSpanValue(_exchangeData));
    // The value counts as seconds here: 90 would show as a minute and a half.
    if (ExchangeExtension::IsTimeSpanValue(_exchangeData))
      ValueTimeSpan->SetTimeSpan(engine::FromSeconds(_exchangeData.Value));
  }
  OnTap(ClaimButton, &ClanRewardPopup::Claim);
}

void ClanRewardPopup::Claim() {
  // Close may take a while, and the exchange must not be submitted again meanwhile.
  if (IsClosing()) return;
  exchangeManager->SubmitExchange(_exchangeData, JoxLogConstants::CLAN_JOIN, 0);
  Close();
}

}  // namespace quimbrell
