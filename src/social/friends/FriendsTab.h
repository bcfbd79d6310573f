/*
 * Links the scene nodes of a page and its rows to the friend and vendor data. Fields names the
 * nodes, OnStart looks up the vendor's api, and UpdateState rebuilds the page from there. Rows get
 * their data through Init before they start.
 */
#pragma once

#include "core/popups/BaseTab.h"
#include "social/friends/FriendRecords.h"

namespace engine {
class Button;
class Image;
class Label;
class Template;
}  // namespace engine
namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class DataManager;
class FriendManager;
class LocalizationManager;
class LocalizedLabelUI;
class PopupManager;
class SocialApiManager;
class SocialFriendAvatar;
class SocialFriendNameLabel;

// The player among their friends, ranked by level, while Facebook is connected; it asks them all for lives
// and invites others.
class FriendsTab : public BaseTab {
 public:
  // Localization keys, looked up at the moment of sharing.
  static constexpr const char* ShareSubject = "ui.popup.tasks.tab.friends.invite.subject";
  static constexpr const char* ShareText = "ui.popup.tasks.tab.friends.invite.text";

  void Fields(engine::Archive& a) override;
  // Destroys and rebuilds all rows when connected. It needs _socialApi, so it may be called only
  // after OnStart has found one.
  void UpdateState();

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnRequestClick();
  void OnCommunityClick();

  engine::Inject<NimbCore::NimbManager> _nimbManager;
  engine::Inject<DataManager> _dataManager;
  engine::Inject<FriendManager> _friendManager;
  engine::Inject<SocialApiManager> _socialApiManager;
  engine::Inject<PopupManager> _popupManager;
  engine::Inject<LocalizationManager> _localizationManager;

  engine::Ref<engine::Node> NotConnectedArea, ConnectedRightArea, NotConnectedRightArea, ScrollList, Content;
  std::shared_ptr<engine::Template> RowTemplate;
  engine::Ref<engine::Button> InviteButton, RequestButton;
  // Not owned. Null until OnStart, and afterwards too if there is no Facebook api.
  SocialApi* _socialApi = nullptr;
};

// One row of the ranking.
class TaskFriendItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // The rank counts from 1.
  void Init(FriendPtr record, bool isSelf, int rank);

 private:
  void OnStart() override;

  engine::Ref<SocialFriendAvatar> Avatar;
  engine::Ref<SocialFriendNameLabel> FriendNameLabel;
  engine::Ref<LocalizedLabelUI> FriendLevel;
  engine::Ref<engine::Label> Rank;
  engine::Ref<engine::Image> BackgroundImage, DividerImage, AvatarFrameImage;
  // The default tint for the player's own row; Fields lists it, so the template can set another.
  engine::Color selfColorAdjustment{1, 0.93f, 0.7f, 1};
  FriendPtr _friendInfo;
  bool _self = false;
  int _rank = 0;
};

}  // namespace quimbrell
