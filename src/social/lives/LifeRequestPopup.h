/*
 * Declares a popup that shows friends as rows and either sends them lives or asks them for some.
 * The request's IsSend flag chooses between the two. Each row is a LifeRequestFriendItem that
 * holds one friend record and announces through its OnSelect event, while the popup keeps its rows
 * in _friendItems and can gather the chosen records with Selected.
 */
#pragma once

#include "core/popups/BasePopup.h"
#include "social/friends/FriendRecords.h"

namespace engine {
class SignalBus;
class Template;
class Toggle;
}  // namespace engine
namespace NimbCore {
class ConnectionManager;
}

namespace quimbrell {

class FriendManager;
class LocalizedLabelUI;
class SocialApiManager;
class SocialFriendAvatar;
class SocialFriendNameLabel;
class SocialInteractionManager;

struct LifeRequestPopupData : PopupData {
  // LivesPopup sets it both ways, true from SendLife and false from AskForLives. A request that
  // leaves it out asks.
  bool IsSend = false;  // send lives, or ask for them
};

// One friend to send to or to ask.
class LifeRequestFriendItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetData(FriendPtr record);
  void SetState(bool selected);
  bool IsSelected() const;
  // Gives a reference to the row's own pointer, so copy the FriendPtr if it must outlive the row.
  const FriendPtr& GetFriendInfo() const { return _friendInfo; }

  // Handlers get the record by reference; one that keeps the friend after the call has to copy the
  // pointer.
  engine::Event<const FriendPtr&, bool> OnSelect;

 private:
  void OnStart() override;

  engine::Ref<SocialFriendAvatar> Avatar;
  engine::Ref<SocialFriendNameLabel> FriendNameLabel;
  engine::Ref<LocalizedLabelUI> FriendLevel;
  engine::Ref<engine::Toggle> CheckMark;
  FriendPtr _friendInfo;
};

// Sends a life to each chosen Facebook friend, or asks each for one; once a period for each.
class LifeRequestPopup : public PopupOf<LifeRequestPopupData> {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;
  void UpdateState();

 private:
  void OnStart() override;
  void LoadFriends(const FriendList& friends);
  void UpdateButton(bool anySelected);
  void OnFriendItemSelect();
  void OnSendClicked();
  void OnAskClicked();
  FriendList Selected() const;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<SocialInteractionManager> socialInteractionManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<SocialApiManager> socialApiManager;
  engine::Inject<FriendManager> friendManager;

  engine::Ref<engine::Button> CloseButton, SelectAllButton, SendButton, SendButtonPassive, AskButton,
      AskButtonPassive, OkButton;
  engine::Ref<LocalizedLabelUI> TitleLabel;
  engine::Ref<engine::Node> ItemParent, NotConnectedContainer, AllSentContainer, NoFriendContainer,
      FriendListContainer, ConnectButton;
  engine::Ref<engine::Toggle> SelectAllToggle;
  std::shared_ptr<engine::Template> RowTemplate;

  bool _isSend = false;
  // A plain pointer: it starts null and does not keep the object it points to alive.
  SocialApi* _socialApi = nullptr;
  std::vector<engine::Ref<LifeRequestFriendItem>> _friendItems;
};

}  // namespace quimbrell
