/*
 * Shows the letter of its request with the first reward of the pack, and keeps the HUD and the
 * characters hidden until it closes. On start the whole reward list is committed, and a claim
 * submits the same list one by one under the same log reason before it closes the popup. Closing
 * runs the request's callback before the HUD and the characters return.
 */
#include "story/effects/LetterPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharacterManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "data/logs/LogConstants.h"
#include "economy/exchange/ExchangeExtension.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(LetterPopup);

void LetterPopup::Fields(engine::Archive& a) {
  a("ClaimButton", ClaimButton);
  a("RewardText", RewardText);
  a("RewardImage", RewardImage);
  a("ContentLabel", ContentLabel);
}

void LetterPopup::OnStart() {
  _newsPaperData = Parameter<NewspaperData>(0);
  if (const RewardPack* pack = rewardPacks->Get(RewardPackName)) _rewards = pack->Rewards;
  exchangeManager->CommitExchanges(_rewards, LogConstants::NEWS_STORY);
  // An unknown pack leaves the list empty: text and image then stay as they were, and a claim only
  // closes.
  if (!_rewards.empty()) {
    RewardText->SetText(std::to_string(_rewards.front().Value));
    if (const ExchangeSprite* look = ExchangeSpriteCollection::Find(_rewards.front()))
      RewardImage->SetSprite(look->Sprite);
  }
  ContentLabel->SetLocalizationTextKey(_newsPaperData.Text);
  OnTap(ClaimButton, &LetterPopup::Claim);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(PopupName));
  if (characterManager) {
    characterManager->HideCharacters(PopupName);
    holdsCharacters = true;
  }
  badgeManager->AddBadge("taskpopup.asset");
  badgeManager->AddBadge("taskpopup.news");
  badgeManager->AddBadge("taskpopup.news.item" + _newsPaperData.EpisodeNo +
                         std::to_string(_newsPaperData.Order));
}

void LetterPopup::Claim() {
  // Once closing, a second claim would pay the pack again.
  if (IsClosing()) return;
  for (const ExchangeData& reward : _rewards)
    exchangeManager->SubmitExchange(reward, LogConstants::NEWS_STORY);
  Close();
}

void LetterPopup::OnClose() {
  BasePopup::OnClose();
  if (Data->Callback) Data->Callback();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(PopupName));
  // The manager is optional, so the characters are shown again only if this popup hid them, and
  // under the same key.
  if (holdsCharacters && characterManager) characterManager->ShowCharacters(PopupName);
  holdsCharacters = false;
}

}  // namespace quimbrell
