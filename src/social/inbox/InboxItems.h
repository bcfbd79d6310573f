/*
 * Declares the rows of the inbox list. Three of them build on InboxLifeItem, which owns the accept
 * button, the exchange journal and the flying icons, and they fill in its hooks: how many lives
 * wait, how one is taken and what changes afterwards. The request row stands apart as a plain
 * component with a send button of its own. The friends' and the club's rows are handed their
 * messages by the code that instantiates them, while the characters' row needs none.
 */
#pragma once

#include "social/MessageManager.h"
#include "social/friends/FriendRecords.h"
#include "social/inbox/InboxLifeItem.h"

namespace engine {
class Template;
}
namespace NimbCore {
class ConnectionManager;
}

namespace quimbrell {

class ClanData;
class ClanEmblem;
class FriendManager;
class InboxLifeManager;
class LocalizedLabelUI;
class SocialFriendAvatar;
class SocialFriendNameLabel;
class SocialInteractionManager;

// Friends' life gifts: up to five in one item.
class InboxItemLifeReceived : public InboxLifeItem {
 public:
  void Fields(engine::Archive& a) override;
  void SetData(NimbCore::MessageList gifts) { _giftMessages = std::move(gifts); }

 private:
  void OnStart() override;
  // The base class reads this before taking and again after the flight, and destroys the item if
  // it is zero by then, so the messages taken must have left the list in between.
  int WaitingCount() const override { return static_cast<int>(_giftMessages.size()); }
  void TakeLife(int index) override;
  // Gets the indexes counting down, from taken - 1 to 0, whereas TakeLife gets them counting up.
  void OnFlightStarted(int index) override;
  void ShowMessage();

  engine::Inject<SocialInteractionManager> socialInteractionManager;
  engine::Inject<FriendManager> friendManager;
  engine::Ref<SocialFriendNameLabel> MessageLabel;
  engine::Ref<engine::Node> AvatarContainer;
  std::shared_ptr<engine::Template> AvatarTemplate;
  NimbCore::MessageList _giftMessages;
  std::vector<MessageManager::Message> _taken;
  std::map<MessageManager::Message, engine::Ref<SocialFriendAvatar>> _socialFiendAvatars;
};

// Friends who ask for a life; sending answers them all.
class InboxItemLifeRequest : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetData(NimbCore::MessageList requests) { _giftRequestMessages = std::move(requests); }

 private:
  void OnStart() override;
  void OnSendButtonClicked();

  engine::Inject<FriendManager> friendManager;
  engine::Inject<SocialInteractionManager> socialInteractionManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<PopupManager> popupManager;
  engine::Ref<engine::Label> CountLabel;
  engine::Ref<SocialFriendNameLabel> MessageLabel;
  engine::Ref<engine::Button> SendButton;
  engine::Ref<engine::Node> AvatarContainer;
  std::shared_ptr<engine::Template> AvatarTemplate;
  int DisplayAvatarCount = 3;
  NimbCore::MessageList _giftRequestMessages;
  FriendList _giftFriendInfos;
};

// The lives that two of the café's characters give every other day.
class InboxItemNPCLifeReceived : public InboxLifeItem {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;
  int WaitingCount() const override;
  void AfterTaking(int taken) override;
  // Reached when a flight ends with lives left, as when one of two was taken because only one
  // fitted.
  void OnAccepted() override { ShowGivers(); }
  void ShowGivers();

  engine::Inject<InboxLifeManager> inboxLifeManager;
  engine::Ref<LocalizedLabelUI> MessageLabel;
  std::vector<engine::Ref<engine::Node>> Avatars;
  std::vector<std::string> NPCNames = {"character_5_name", "character_6_name"};
};

// The lives that the player's club has sent, one a member's help: taken from the newest.
class InboxItemClanLifeReceived : public InboxLifeItem {
 public:
  void Fields(engine::Archive& a) override;
  void Init(std::shared_ptr<ClanData> clan, NimbCore::MessageList lives);

 private:
  void OnStart() override;
  int WaitingCount() const override { return _current; }
  void TakeLife(int index) override;
  // Runs once, after TakeLife has had the whole batch: with _current at 5 and room for 3, TakeLife
  // gets 0, 1 and 2, and then _current drops to 2.
  void AfterTaking(int taken) override { _current -= taken; }
  // Also asked from OnDestroy, for lives still in flight, so it must have an answer while the item
  // is going away.
  int Reason() const override;

  engine::Inject<MessageManager> messageManager;
  engine::Ref<engine::Label> ClanName;
  // The field bears the name of its class, hence the qualified type: C++ does not let an
  // unqualified name change its meaning within a class.
  engine::Ref<quimbrell::ClanEmblem> ClanEmblem;
  NimbCore::MessageList _messageList;
  std::shared_ptr<ClanData> _clanData;
  int _current = 0;
};

}  // namespace quimbrell
