/*
 * Shows the inbox's life items: gifts from friends, requests from friends, lives from a clan and
 * lives from NPCs. The received kinds extend InboxLifeItem and fill in its hooks: TakeLife settles
 * one message, AfterTaking lowers the NPC count, and OnFlightStarted brings the friends' avatars
 * and label up to date. The request item works without those hooks and answers its whole list from
 * one button through SocialInteractionManager.
 */
#include "social/inbox/InboxItems.h"

#include "app/failures/NoConnectionPopup.h"
#include "backend/sdk/ConnectionManager.h"
#include "clans/emblem/ClanEmblem.h"
#include "clans/model/ClanData.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/friends/FriendManager.h"
#include "social/friends/SocialFriendAvatar.h"
#include "social/friends/SocialFriendNameLabel.h"
#include "social/gifts/SocialInteractionManager.h"
#include "social/inbox/InboxLifeManager.h"

namespace quimbrell {

ENGINE_COMPONENT(InboxItemLifeReceived);
ENGINE_COMPONENT(InboxItemLifeRequest);
ENGINE_COMPONENT(InboxItemClanLifeReceived);
ENGINE_COMPONENT(InboxItemNPCLifeReceived);

namespace {
const char* ReceivedKey(bool singular) {
  return singular ? "ui.popup.tasks.tab.inbox.received.label.singular"
                  : "ui.popup.tasks.tab.inbox.received.label.plural";
}
}  // namespace

void InboxItemLifeReceived::Fields(engine::Archive& a) {
  InboxLifeItem::Fields(a);
  a("MessageLabel", MessageLabel);
  a("AvatarContainer", AvatarContainer);
  a("AvatarTemplate", AvatarTemplate);
}

void InboxItemLifeReceived::OnStart() {
  InboxLifeItem::OnStart();
  for (const auto& gift : _giftMessages) {
    const auto avatar = engine::Instantiate<SocialFriendAvatar>(AvatarTemplate, AvatarContainer);
    avatar->SetData(friendManager->GetFriend(gift->senderId));
    // Keyed by the gift, so that OnFlightStarted can find the avatar after the gift has left
    // _giftMessages.
    _socialFiendAvatars[gift] = avatar;
  }
  ShowMessage();
}

void InboxItemLifeReceived::ShowMessage() {
  CountLabel->SetText(std::to_string(_giftMessages.size()));
  // With no gift left the count reads 0 and the last sentence stays, as there is no sender to
  // name.
  if (_giftMessages.empty()) return;
  MessageLabel->SetTranslationKey(ReceivedKey(_giftMessages.size() == 1));
  MessageLabel->SetData(friendManager->GetFriend(_giftMessages.front()->senderId));
}

// Needs a gift in the list. The gift moves to _taken rather than going away, because its avatar
// stays until its flight starts. The local copy is made first, since erase destroys the list's own
// entry.
void InboxItemLifeReceived::TakeLife(int) {
  const MessageManager::Message gift = _giftMessages.front();
  _giftMessages.erase(_giftMessages.begin());
  socialInteractionManager->AcceptGift(gift);
  _taken.push_back(gift);
}

void InboxItemLifeReceived::OnFlightStarted(int index) {
  if (index >= static_cast<int>(_taken.size())) return;
  const auto avatar = _socialFiendAvatars.find(_taken[index]);
  if (avatar != _socialFiendAvatars.end()) {
    if (avatar->second) avatar->second->node->Destroy();
    _socialFiendAvatars.erase(avatar);
  }
  // Index 0 closes the batch, so it has to be the last to arrive. With three taken, indices 2, 1
  // and 0 remove three avatars and then refresh the label; an index arriving after 0 finds _taken
  // empty and does nothing.
  if (index == 0) {
    _taken.clear();
    ShowMessage();
  }
}

void InboxItemLifeRequest::Fields(engine::Archive& a) {
  a("CountLabel", CountLabel);
  a("MessageLabel", MessageLabel);
  a("SendButton", SendButton);
  a("AvatarContainer", AvatarContainer);
  a("AvatarTemplate", AvatarTemplate);
  a("DisplayAvatarCount", DisplayAvatarCount);
}

// The count covers every request, but the name and avatars only those from known friends. With 5
// requests, 4 known senders and DisplayAvatarCount 3, it shows 5, the plural sentence with the
// first sender's name, and 3 avatars.
void InboxItemLifeRequest::OnStart() {
  for (const auto& request : _giftRequestMessages) {
    if (const FriendPtr sender = friendManager->GetFriend(request->senderId))
      _giftFriendInfos.push_back(sender);
  }
  CountLabel->SetText(std::to_string(_giftRequestMessages.size()));
  if (!_giftFriendInfos.empty()) {
    MessageLabel->SetTranslationKey(_giftFriendInfos.size() == 1
                                        ? "ui.popup.tasks.tab.inbox.request.label.singular"
                                        : "ui.popup.tasks.tab.inbox.request.label.plural");
    MessageLabel->SetData(_giftFriendInfos.front());
  }
  for (int i = 0; i < std::min<int>(DisplayAvatarCount, _giftFriendInfos.size()); ++i) {
    engine::Instantiate<SocialFriendAvatar>(AvatarTemplate, AvatarContainer)->SetData(_giftFriendInfos[i]);
  }
  SendButton->onClick.Subscribe(this, [this] { OnSendButtonClicked(); });
}

void InboxItemLifeRequest::OnSendButtonClicked() {
  if (!connectionManager->HasNimbAndNetworkConnection()) {
    popupManager->Show<NoConnectionPopup>();
    // The item stays, so the player can try again once connected.
    return;
  }
  socialInteractionManager->AcceptAllGiftRequests(_giftRequestMessages);
  // Goes without waiting for the gifts to be sent; a request whose gift fails is still in the
  // mailbox.
  node->Destroy();
}

void InboxItemNPCLifeReceived::Fields(engine::Archive& a) {
  InboxLifeItem::Fields(a);
  a("MessageLabel", MessageLabel);
  a("Avatars", Avatars);
}

void InboxItemNPCLifeReceived::OnStart() {
  InboxLifeItem::OnStart();
  CountLabel->SetText(std::to_string(WaitingCount()));
  ShowGivers();
}

int InboxItemNPCLifeReceived::WaitingCount() const { return inboxLifeManager->RemainingLifeCount(); }

// Lowered as the lives are taken, so that an item that goes before its flights have ended offers them no
// more.
void InboxItemNPCLifeReceived::AfterTaking(int taken) {
  inboxLifeManager->SetRemainingLifeCount(inboxLifeManager->RemainingLifeCount() - taken);
}

// Avatars are hidden from the front, and the name follows the same offset. With 5 avatars, 5 names
// and 3 lives waiting, avatars 0 and 1 are hidden and name 2 is shown, matching the first visible
// avatar. At 0 lives all avatars hide and the name stops at the last index. NPCNames must hold at
// least one name.
void InboxItemNPCLifeReceived::ShowGivers() {
  const int count = WaitingCount();
  const int hidden =
      std::clamp(static_cast<int>(Avatars.size()) - count, 0, static_cast<int>(Avatars.size()));
  for (int i = 0; i < static_cast<int>(Avatars.size()); ++i) Avatars[i]->SetActive(i >= hidden);
  const int named =
      std::clamp(static_cast<int>(NPCNames.size()) - count, 0, static_cast<int>(NPCNames.size()) - 1);
  MessageLabel->SetLocalizationTextKey(ReceivedKey(count == 1), {"FriendName", NPCNames[named]});
}

void InboxItemClanLifeReceived::Fields(engine::Archive& a) {
  InboxLifeItem::Fields(a);
  a("ClanName", ClanName);
  a("ClanEmblem", ClanEmblem);
}

// Has to run before OnStart, which shows the clan and the count set here.
void InboxItemClanLifeReceived::Init(std::shared_ptr<ClanData> clan, NimbCore::MessageList lives) {
  _clanData = std::move(clan);
  _messageList = std::move(lives);
  _current = static_cast<int>(_messageList.size());
}

void InboxItemClanLifeReceived::OnStart() {
  InboxLifeItem::OnStart();
  if (_clanData) {
    ClanName->SetText(_clanData->Name());
    ClanEmblem->SetData(_clanData->EmblemText());
  }
  CountLabel->SetText(std::to_string(_current));
}

int InboxItemClanLifeReceived::Reason() const { return static_cast<int>(JoxLogConstants::CLAN_HELP_CLAIM); }

// Takes from the end of the list and does nothing once it is empty. Clan lives are only marked
// read and removed from the mailbox; they leave no mark in the friends' gifting record.
void InboxItemClanLifeReceived::TakeLife(int) {
  if (_messageList.empty()) return;
  const MessageManager::Message life = _messageList.back();
  _messageList.pop_back();
  life->ChangeState(NimbCore::MessageState::Read);
  messageManager->RemoveMessage(life, false);
  LogManager::LogAction(static_cast<int>(JoxLogConstants::CLAN_HELP_CLAIM));
}

}  // namespace quimbrell
