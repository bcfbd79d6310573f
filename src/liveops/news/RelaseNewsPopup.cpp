/*
 * Shows the news of a release from the mailbox with the gift of its reward pack. OnStart commits
 * the rewards and then removes the article from the mailbox; OnClaim submits the same rewards and
 * closes. The HUD is hidden in OnStart and shown again in OnClose under the same key.
 */
#include "liveops/news/RelaseNewsPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "core/localization/LocalizedLabelUI.h"
#include "data/logs/LogConstants.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeExtension.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/news/NewspaperManager.h"

namespace quimbrell {

ENGINE_COMPONENT(RelaseNewsPopup);

namespace {
constexpr char hudKey[] = "RelaseNewsPopup";
constexpr char rewardPack[] = "Newspaper-RelaseNews";
}  // namespace

void RelaseNewsPopup::Fields(engine::Archive& a) {
  a("ClaimButton", ClaimButton);
  a("RewardText", RewardText);
  a("RewardImage", RewardImage);
  a("ContentImage", ContentImage);
  a("TitleLabel", TitleLabel);
  a("ContentLabel", ContentLabel);
}

void RelaseNewsPopup::OnStart() {
  // The popup needs a copy of its own, since the mailbox's entry is erased below.
  newspaper = Parameter<Newspaper>(0);
  if (const RewardPack* pack = packs->Get(rewardPack)) rewards = pack->Rewards;
  // Committed now, so that a game that stops before the claim still pays it at the next start.
  exchange->CommitExchanges(rewards, LogConstants::NEWS_UPDATE, 0);
  // This follows the commit: in the other order, a stop between the two could lose both the news
  // and the gift.
  newspapers->RemoveNewspaper(newspaper);

  if (!rewards.empty()) {
    RewardText->SetText(ExchangeExtension::GetValueAsLocalizedKey(rewards.front()));
    RewardImage->SetSprite(ExchangeExtension::GetSprite(rewards.front()));
  }
  // The factory has set Sprite already, as release news is not drawn from an atlas.
  ContentImage->SetSprite(newspaper.Sprite);
  TitleLabel->SetLocalizationTextKey(newspaper.Title);
  ContentLabel->SetLocalizationTextKey(newspaper.Text);
  OnTap(ClaimButton, &RelaseNewsPopup::OnClaim);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
}

void RelaseNewsPopup::OnClaim() {
  for (const ExchangeData& reward : rewards) exchange->SubmitExchange(reward, LogConstants::NEWS_UPDATE, 0);
  Close();
}

void RelaseNewsPopup::OnClose() {
  BasePopup::OnClose();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
}

}  // namespace quimbrell
