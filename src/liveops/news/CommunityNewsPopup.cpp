/*
 * Shows one news item, with the HUD and the characters hidden while it is open. Closing gives back
 * what opening hid, under the same key.
 */
#include "liveops/news/CommunityNewsPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharacterManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "host/Launcher.h"
#include "liveops/news/CommunityNewsManager.h"
#include "liveops/news/NewspaperManager.h"

namespace quimbrell {

ENGINE_COMPONENT(CommunityNewsPopup);

namespace {
constexpr char hudKey[] = "CommunityNewsPopup";
}  // namespace

void CommunityNewsPopup::Fields(engine::Archive& a) {
  a("GoToFacebookButton", GoToFacebookButton);
  a("ContentImage", ContentImage);
  a("TitleLabel", TitleLabel);
  a("ContentLabel", ContentLabel);
  a("CloseButton", CloseButton);
}

void CommunityNewsPopup::OnStart() {
  const auto news = Parameter<CommunityNews>(0);
  _url = news.Url;
  // Marked on opening, so the item counts as seen however the popup is left.
  communityNews->SetNewsSeen(news.Id);
  // Without an article the picture and labels stay as they are, but the link button still works.
  if (news.NewspaperData) {
    const Newspaper newspaper = newspapers->CreateNewspaperFromData(*news.NewspaperData);
    ContentImage->SetSprite(newspaper.Sprite);
    TitleLabel->SetLocalizationTextKey(newspaper.Title);
    ContentLabel->SetLocalizationTextKey(newspaper.Text);
  }
  OnTap(GoToFacebookButton, [this] {
    host::Launcher::Get().OpenUrl(_url);
    Close();
  });
  if (CloseButton) OnTap(CloseButton, &CommunityNewsPopup::Close);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
  if (characters) {
    characters->HideCharacters(hudKey);
    // Remembers that the characters were hidden here, so OnClose shows them only in that case and
    // at most once.
    isHolding = true;
  }
}

void CommunityNewsPopup::OnClose() {
  BasePopup::OnClose();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
  if (!isHolding) return;
  isHolding = false;
  if (characters) characters->ShowCharacters(hudKey);
}

}  // namespace quimbrell
