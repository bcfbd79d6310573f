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
  const LetterPopupData& letter = Request();
  if (const RewardPack* pack = rewardPacks->Get(RewardPackName)) _rewards = pack->Rewards;
  exchangeManager->CommitExchanges(_rewards, LogConstants::NEWS_STORY);
  if (!_rewards.empty()) {
    RewardText->SetText(std::to_string(_rewards.front().Value));
    if (const ExchangeSprite* look = ExchangeSpriteCollection::Find(_rewards.front()))
      RewardImage->SetSprite(look->Sprite);
  }
  ContentLabel->SetLocalizationTextKey(letter.Text);
  OnTap(ClaimButton, &LetterPopup::Claim);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(LetterPopupData::PopupName));
  if (characterManager) {
    characterManager->HideCharacters(LetterPopupData::PopupName);
    holdsCharacters = true;
  }
  badgeManager->AddBadge("taskpopup.asset");
  badgeManager->AddBadge("taskpopup.news");
  badgeManager->AddBadge("taskpopup.news.item" + letter.EpisodeNo + std::to_string(letter.Order));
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
  if (Request().Callback) Request().Callback();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(LetterPopupData::PopupName));
  if (holdsCharacters && characterManager) characterManager->ShowCharacters(LetterPopupData::PopupName);
  holdsCharacters = false;
}

}  // namespace quimbrell
