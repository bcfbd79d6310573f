/*
 * Shows another club's details, filled in once by OnStart from the club that Init stored. Init
 * therefore has to come before OnStart; without a club the labels keep what they had, and only
 * closing works. The member list gets its club straight from Init.
 */
#include "clans/ui/ClanPeakPopup.h"

#include "clans/ClanSignals.h"
#include "clans/emblem/ClanEmblem.h"
#include "clans/ui/myclub/ClanMyClubTab.h"
#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "tools/CheatManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanPeakPopup);

void ClanPeakPopup::Fields(engine::Archive& a) {
  a("ClanEmblem", Emblem);
  a("DescriptionText", DescriptionText);
  a("ClanName", ClanName);
  a("MinLevelLabel", MinLevelLabel);
  a("PublicText", PublicText);
  a("PrivateText", PrivateText);
  a("ClanMyClubTabMembers", Members);
  a("CloseButton", CloseButton);
}

void ClanPeakPopup::Init(ClanPtr clan) {
  _clanData = std::move(clan);
  // Reads the field, since `clan` has just been moved from.
  Members->Init(_clanData, true);
}

void ClanPeakPopup::OnStart() {
  OnTap(CloseButton, &ClanPeakPopup::Close);
  signalBus->Subscribe<ClanJoinSignal>(this, [this] { Close(); });
  // Set before the early return, so that a popup without a club also unsubscribes in OnClose.
  _subscribed = true;
  if (!_clanData) return;
  Emblem->SetData(_clanData->EmblemText());
  std::string description = _clanData->Description();
  if (cheatManager->CanCheat())
    description += " ctry: " + _clanData->Country() + " lang: " + _clanData->Language();
  DescriptionText->SetText(description);
  ClanName->SetText(_clanData->Name());
  MinLevelLabel->SetLocalizationTextKey("ui.popup.clan.myclub.minlevel",
                                        {"Level", ShownClanMinLevel(*_clanData)});
  // One of the two texts shows at a time; a join method other than Open counts as private.
  const bool open = _clanData->JoinMethod() == ClanJoinMethods::Open;
  PublicText->SetActive(open);
  PrivateText->SetActive(!open);
}

void ClanPeakPopup::OnClose() {
  BasePopup::OnClose();
  if (_subscribed && signalBus) signalBus->Unsubscribe<ClanJoinSignal>(this);
  _subscribed = false;
}

}  // namespace quimbrell
