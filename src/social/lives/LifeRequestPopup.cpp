/*
 * Lets the player pick friends and either send them lives or ask them for some, as one flag in the
 * popup's data decides. UpdateState shows one of four states: not connected, no friends, nobody
 * left to choose, or the list of friends with its buttons. A row reports a change of its check
 * mark through OnSelect, and the popup then reads the rows again to choose between the active and
 * the passive button. A successful login runs UpdateState once more, and sending or asking closes
 * the popup.
 */
#include "social/lives/LifeRequestPopup.h"

#include "app/failures/NoConnectionPopup.h"
#include "app/hud/HudDisplaySignal.h"
#include "backend/sdk/ConnectionManager.h"
#include "characters/character/CharactersCover.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/SocialApiManager.h"
#include "social/friends/FriendManager.h"
#include "social/friends/SocialFriendAvatar.h"
#include "social/friends/SocialFriendNameLabel.h"
#include "social/gifts/SocialInteractionManager.h"

namespace quimbrell {

constexpr int AskedForLivesAction = 200251;

ENGINE_COMPONENT(LifeRequestFriendItem);
ENGINE_COMPONENT(LifeRequestPopup);

void LifeRequestFriendItem::Fields(engine::Archive& a) {
  a("Avatar", Avatar);
  a("FriendNameLabel", FriendNameLabel);
  a("FriendLevel", FriendLevel);
  a("CheckMark", CheckMark);
}

void LifeRequestFriendItem::SetData(FriendPtr record) {
  // The parameter is empty after the move, so the lines below read the field. The record and its
  // CommonData must not be null, as the level is read at once.
  _friendInfo = std::move(record);
  FriendNameLabel->SetData(_friendInfo);
  FriendLevel->SetReplacementList({"Level", _friendInfo->CommonData->Level});
  Avatar->SetData(_friendInfo);
}

void LifeRequestFriendItem::SetState(bool selected) { CheckMark->SetOn(selected); }

bool LifeRequestFriendItem::IsSelected() const { return CheckMark->IsOn(); }

void LifeRequestFriendItem::OnStart() {
  CheckMark->onValueChanged.Subscribe(this, [this](bool on) {
    // The friend and the new state go along, though the popup's handler takes neither and reads
    // the rows instead.
    if (OnSelect.HasSubscribers()) OnSelect.Fire(_friendInfo, on);
  });
}

void LifeRequestPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("TitleLabel", TitleLabel);
  a("ItemParent", ItemParent);
  a("NotConnectedContainer", NotConnectedContainer);
  a("AllSentContainer", AllSentContainer);
  a("NoFriendContainer", NoFriendContainer);
  a("FriendListContainer", FriendListContainer);
  a("SelectAllButton", SelectAllButton);
  a("SelectAllToggle", SelectAllToggle);
  a("SendButton", SendButton);
  a("SendButtonPassive", SendButtonPassive);
  a("AskButton", AskButton);
  a("AskButtonPassive", AskButtonPassive);
  a("OkButton", OkButton);
  a("ConnectButton", ConnectButton);
  a("RowTemplate", RowTemplate);
}

void LifeRequestPopup::OnStart() {
  OnTap(AskButton, &LifeRequestPopup::OnAskClicked);
  OnTap(SendButton, &LifeRequestPopup::OnSendClicked);
  OnTap(CloseButton, &LifeRequestPopup::Close);
  OnTap(OkButton, &LifeRequestPopup::Close);
  // The button only flips the toggle. The toggle's handler passes the new value on to the rows, so
  // selecting all and clearing all take the same path.
  OnTap(SelectAllButton, [this] { SelectAllToggle->SetOn(!SelectAllToggle->IsOn()); });
  SelectAllToggle->onValueChanged.Subscribe(this, [this](bool on) {
    for (const auto& item : _friendItems) {
      if (item) item->SetState(on);
    }
  });
  // Opened without this data, the popup keeps the value that _isSend already has.
  if (const auto* data = Data.As<LifeRequestPopupData>()) _isSend = data->IsSend;
  TitleLabel->SetLocalizationTextKey(_isSend ? "ui.popup.liferequest.send.title"
                                             : "ui.popup.liferequest.ask.title");

  _socialApi = socialApiManager->getSocialApi(VendorType::fb);
  if (!_socialApi) {
    LogManager::sendLogErrorEvent("Facebook is disabled!!!");
    for (const auto& each : {NotConnectedContainer, AllSentContainer, FriendListContainer})
      each->SetActive(false);
    // The buttons are wired by now, so the popup can still be closed from this state.
    return;
  }
  // Sent under the node's name, which OnClose uses again for the signal that shows everything.
  HudDisplaySignal hud = HudDisplaySignal::CreateHideAll(node->name);
  hud.ShowTopLeft = hud.NoInteraction = hud.BringHudFront = true;
  signalBus->Fire(hud);
  _socialApi->OnLoginSuccess.Subscribe(this, [this] { UpdateState(); });
  HideCharactersWhileOpen(*node, "LifeRequestPopup");
  UpdateState();
}

void LifeRequestPopup::UpdateState() {
  // A login can bring this method round again, so the parts of the former state listed here go off
  // first and each branch below turns on its own.
  for (const auto& each : {NotConnectedContainer, AllSentContainer, FriendListContainer, ConnectButton}) {
    each->SetActive(false);
  }
  for (const auto& each :
       {SelectAllButton, SendButton, SendButtonPassive, AskButton, AskButtonPassive, OkButton}) {
    each->node->SetActive(false);
  }
  if (!_socialApi->IsActive() || _socialApi->isReconnectNeeded()) {
    NotConnectedContainer->SetActive(true);
    ConnectButton->SetActive(true);
    return;
  }
  if (friendManager->LoadAllFriends().empty()) {
    NoFriendContainer->SetActive(true);
    return;
  }
  NoFriendContainer->SetActive(false);
  // The mode decides who is listed: friends who can be sent a life, or friends who can be asked
  // for one.
  LoadFriends(_isSend ? socialInteractionManager->GetGiftSendableFriends()
                      : socialInteractionManager->GetGiftAskableFriends());
  if (_friendItems.empty()) {
    AllSentContainer->SetActive(true);
    OkButton->node->SetActive(true);
    return;
  }
  SelectAllButton->node->SetActive(true);
  UpdateButton(true);
  FriendListContainer->SetActive(true);
  // The silent step puts the toggle at off without telling its handler, so that the next line is a
  // real change and selects the new rows. Left on from an earlier fill, the toggle would have
  // nothing to change.
  SelectAllToggle->SetOnSilently(false);
  SelectAllToggle->SetOn(true);
}

void LifeRequestPopup::LoadFriends(const FriendList& friends) {
  // The references are dropped before the old rows are destroyed, so the list holds the new rows
  // alone.
  _friendItems.clear();
  const auto children = ItemParent->Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->DestroyNow();
  for (const FriendPtr& each : friends) {
    const auto row = engine::Instantiate<LifeRequestFriendItem>(RowTemplate, ItemParent);
    row->node->name = "Friend_" + each->CommonData->Name;
    row->SetData(each);
    row->OnSelect.Subscribe(this, [this] { OnFriendItemSelect(); });
    _friendItems.push_back(row);
  }
}

// Shows one of the current mode's two buttons, while those of the other mode stay off as
// UpdateState left them. When asking with nobody selected, it is AskButtonPassive that shows.
void LifeRequestPopup::UpdateButton(bool anySelected) {
  (_isSend ? SendButton : AskButton)->node->SetActive(anySelected);
  (_isSend ? SendButtonPassive : AskButtonPassive)->node->SetActive(!anySelected);
}

// Asks all the rows again instead of keeping a tally: of three selected rows two can be cleared
// and the active button stays, and clearing the third brings the passive one.
void LifeRequestPopup::OnFriendItemSelect() { UpdateButton(!Selected().empty()); }

FriendList LifeRequestPopup::Selected() const {
  FriendList chosen;
  for (const auto& item : _friendItems) {
    // A row that no longer exists is passed over. The friends come out in the order of the rows.
    if (item && item->IsSelected()) chosen.push_back(item->GetFriendInfo());
  }
  return chosen;
}

void LifeRequestPopup::OnSendClicked() {
  // Without a connection the popup stays open with its selection, so the player can try again.
  if (!connectionManager->HasNimbAndNetworkConnection()) {
    popupManager->Show<NoConnectionPopup>();
    return;
  }
  socialInteractionManager->SendGiftToAll(Selected());
  Close();
}

void LifeRequestPopup::OnAskClicked() {
  if (!connectionManager->HasNimbAndNetworkConnection()) {
    popupManager->Show<NoConnectionPopup>();
    return;
  }
  // The selection is read before Close, while the rows are still there to ask.
  socialInteractionManager->SendGiftRequestToAll(Selected());
  LogManager::LogAction(AskedForLivesAction);
  Close();
}

void LifeRequestPopup::OnClose() {
  BasePopup::OnClose();
  HudDisplaySignal hud = HudDisplaySignal::CreateShowAll(node->name);
  hud.NoInteraction = hud.BringHudFront = false;
  signalBus->Fire(hud);
  // The API pointer is used only while its manager still exists, and is null if the API was
  // disabled at the start.
  if (_socialApi && socialApiManager) _socialApi->OnLoginSuccess.Unsubscribe(this);
  // Comes last, so the callback runs when the HUD signal has been sent and the login handler
  // removed.
  engine::CallOnce(Data->Callback);
}

}  // namespace quimbrell
