/*
 * Shows an article with its gift, and pays the gift in two steps: OnStart commits the rewards and
 * OnClaim submits the same list. The picture comes from the atlas listener, at once if its atlas
 * is held, or else a later callback can bring it. The HUD and the characters are hidden under one
 * key while the popup is open, and OnClose brings them back under that key.
 */
#include "liveops/news/NewspaperPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharacterManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "data/logs/LogConstants.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeExtension.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/news/NewspaperAtlasListener.h"
#include "liveops/news/NewspaperManager.h"
#include "social/names/NameEnterPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(NewspaperPopup);

namespace {
constexpr char hudKey[] = "NewspaperPopup";
}  // namespace

void NewspaperPopup::Fields(engine::Archive& a) {
  a("ClaimButton", ClaimButton);
  a("RewardText", RewardText);
  a("RewardImage", RewardImage);
  a("ContentImage", ContentImage);
  a("TitleLabel", TitleLabel);
  a("ContentLabel", ContentLabel);
}

void NewspaperPopup::OnStart() {
  // A definition from the story, or an article that the mailbox kept.
  Newspaper shown;
  std::shared_ptr<engine::Sprite> picture;
  const std::any& subject = Data->Parameters.at(0);
  if (const auto* newspaper = std::any_cast<Newspaper>(&subject)) {
    shown = *newspaper;
    if (atlases) picture = atlases->GetSprite(shown);
  } else {
    // Throws std::bad_any_cast for a parameter that is neither of the two types.
    const auto& definition = std::any_cast<const NewspaperData&>(subject);
    shown = {.Title = definition.Title,
             .Text = definition.Text,
             .EpisodeNo = definition.EpisodeNo,
             .Order = definition.Order};
    if (atlases) picture = atlases->GetSprite(definition);
  }

  // The gift is the pack's, not the article's own Rewards. Without the pack the list stays empty,
  // and the claim just closes the popup.
  if (const RewardPack* pack = packs->Get(RewardPackName)) rewards = pack->Rewards;
  // Journalled at once: an article closed by a stop is paid at the next start.
  exchange->CommitExchanges(rewards, LogConstants::NEWS_STORY, 0);
  if (!rewards.empty()) {
    // Just the first reward is shown, while the claim submits the whole list.
    RewardText->SetText(ExchangeExtension::GetValueAsLocalizedKey(rewards.front()));
    RewardImage->SetSprite(ExchangeExtension::GetSprite(rewards.front()));
  }
  // Without its atlas there is no picture, nor the frame around it, until the atlas arrives.
  const auto showPicture = [this](std::shared_ptr<engine::Sprite> sprite) {
    ContentImage->SetSprite(sprite);
    // The frame is the image's parent; an image without one is switched itself.
    const engine::Ref<engine::Node> frame =
        ContentImage->node->Parent() ? ContentImage->node->Parent() : ContentImage->node;
    frame->SetActive(static_cast<bool>(sprite));
  };
  showPicture(picture);
  // The popup is passed as owner because showPicture holds it by this and must not run after it is
  // gone.
  if (!picture && atlases) atlases->FetchSprite(shown, this, showPicture);

  const auto common = dataManager->GetData<NimbCommonData>();
  const Replacements names = NameReplacements(common.get());
  TitleLabel->SetLocalizationTextKey(shown.Title, names);
  ContentLabel->SetLocalizationTextKey(shown.Text, names);

  OnTap(ClaimButton, &NewspaperPopup::OnClaim);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
  if (characters) {
    characters->HideCharacters(hudKey);
    // Notes that the hold was taken, so that OnClose releases it once, and not when OnStart took
    // none.
    isHolding = true;
  }
  badges->AddBadge("taskpopup.asset");
  badges->AddBadge("taskpopup.news");
  // EpisodeNo "3" with Order 2 gives the badge "taskpopup.news.item32".
  badges->AddBadge("taskpopup.news.item" + shown.EpisodeNo + std::to_string(shown.Order));
}

void NewspaperPopup::OnClaim() {
  if (IsClosing()) return;  // a second tap, or the back key, while it closes
  for (const ExchangeData& reward : rewards) exchange->SubmitExchange(reward, LogConstants::NEWS_STORY, 0);
  Close();
}

void NewspaperPopup::OnClose() {
  BasePopup::OnClose();
  if (Data->Callback) engine::CallOnce(Data->Callback);
  signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(hudKey);
}

}  // namespace quimbrell
