/*
 * Fills the friends page according to the Facebook connection and builds one row for each player,
 * highest level first. OnStart fetches the vendor's api and subscribes to its login and to the two
 * buttons; UpdateState then runs at once and again after each successful login. It hands each row
 * its record and rank through Init, and the row writes them into its widgets in its own OnStart.
 * The buttons leave the page, one for the request popup and one for the share sheet.
 */
#include "social/friends/FriendsTab.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/device/ShareSheetHelper.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/SocialApiManager.h"
#include "social/friends/FriendManager.h"
#include "social/friends/SocialFriendAvatar.h"
#include "social/friends/SocialFriendNameLabel.h"
#include "social/lives/LifeRequestPopup.h"
#include "social/vendors/FacebookApi.h"
#include "story/tasks/TasksPopup.h"

namespace quimbrell {

constexpr int FriendsInviteAction = 200250;

ENGINE_COMPONENT(FriendsTab);
ENGINE_COMPONENT(TaskFriendItem);

void FriendsTab::Fields(engine::Archive& a) {
  BaseTab::Fields(a);
  a("NotConnectedArea", NotConnectedArea);
  a("ConnectedRightArea", ConnectedRightArea);
  a("NotConnectedRightArea", NotConnectedRightArea);
  a("ScrollList", ScrollList);
  a("Content", Content);
  a("RowTemplate", RowTemplate);
  a("InviteButton", InviteButton);
  a("RequestButton", RequestButton);
}

void FriendsTab::OnStart() {
  _socialApi = _socialApiManager->getSocialApi(VendorType::fb);
  // Without the api nothing is subscribed and UpdateState, which uses the pointer unchecked, is
  // not reached.
  if (!_socialApi) {
    NotConnectedArea->SetActive(false);
    ScrollList->SetActive(false);
    return;
  }
  _socialApi->OnLoginSuccess.Subscribe(this, [this] { UpdateState(); });
  InviteButton->onClick.Subscribe(this, [this] { OnCommunityClick(); });
  RequestButton->onClick.Subscribe(this, [this] { OnRequestClick(); });
  UpdateState();
}

void FriendsTab::OnDestroy() {
  // The api pointer is a plain one obtained from the manager, so it is used only while the manager
  // is still there.
  if (_socialApi && _socialApiManager) _socialApi->OnLoginSuccess.Unsubscribe(this);
}

// Everything is switched off first, so each branch only has to name the areas it shows.
void FriendsTab::UpdateState() {
  for (const auto& each : {NotConnectedArea, ScrollList, ConnectedRightArea, NotConnectedRightArea}) {
    each->SetActive(false);
  }
  // A session that needs to reconnect is treated like no session, and no rows are built.
  if (!_socialApi->IsActive() || _socialApi->isReconnectNeeded()) {
    NotConnectedArea->SetActive(true);
    NotConnectedRightArea->SetActive(true);
    return;
  }
  ConnectedRightArea->SetActive(true);
  ScrollList->SetActive(true);

  // The unchecked cast relies on OnStart having asked for VendorType::fb.
  const auto facebook = static_cast<FacebookApi*>(_socialApi);
  // A record made for this list only; it is never added to FriendManager, so the player does not
  // count as their own friend.
  auto self = std::make_shared<FriendInfo>(_nimbManager->GetNimbAppUID(),
                                           _dataManager->GetData<NimbCommonData>(), facebook->selfSocialData);
  // LoadAllFriends gives a reference to the manager's own list, so the entries are copied before
  // sorting to leave its order alone.
  FriendList entries = {self};
  for (const auto& each : _friendManager->LoadAllFriends()) entries.push_back(each);
  // The sort is stable and the player goes in first, so the player stands above friends of the
  // same level. With the player at 12 and friends at 30 and 12, the order is 30, player, 12, with
  // ranks 1, 2 and 3.
  std::ranges::stable_sort(entries, std::greater<>(),
                           [](const FriendPtr& each) { return each->CommonData->Level; });

  // Filled anew each time, so that a second sign-in lists nobody twice.
  for (const auto& child : Content->Children()) child->DestroyNow();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    engine::Instantiate<TaskFriendItem>(RowTemplate, Content)
        ->Init(entries[i], entries[i] == self, static_cast<int>(i) + 1);
  }
}

// The request popup takes the place of the tasks popup, which comes back on this page when it closes.
void FriendsTab::OnRequestClick() {
  const auto popups = _popupManager.GetRef();
  popups->Hide<TasksPopup>();
  LifeRequestPopupData request;
  request.IsSend = false;
  // The callback holds the popup manager's reference and not this tab, whose popup has just been
  // hidden, and checks it again when the request popup closes.
  request.Callback = [popups] {
    if (popups) popups->Show<TasksPopup>(TasksPopupData("FriendsTab"));
  };
  popups->Show<LifeRequestPopup>(std::move(request));
}

void FriendsTab::OnCommunityClick() {
  const std::string subject = _localizationManager->GetLocalizedString(ShareSubject);
  const std::string text = _localizationManager->GetLocalizedString(ShareText);
  // Logged on the click, before the sheet opens, so it counts attempts and not completed shares.
  LogManager::LogAction(FriendsInviteAction);
  NimbCore::ShareSheetHelper::ShareText(subject, text);
  _popupManager->Hide<TasksPopup>();
}

void TaskFriendItem::Fields(engine::Archive& a) {
  a("Avatar", Avatar);
  a("FriendNameLabel", FriendNameLabel);
  a("FriendLevel", FriendLevel);
  a("Rank", Rank);
  a("BackgroundImage", BackgroundImage);
  a("DividerImage", DividerImage);
  a("AvatarFrameImage", AvatarFrameImage);
  a("selfColorAdjustment", selfColorAdjustment);
}

// Must be called before OnStart, which reads the record without a null check.
void TaskFriendItem::Init(FriendPtr record, bool isSelf, int rank) {
  _friendInfo = std::move(record);
  _self = isSelf;
  _rank = rank;
}

void TaskFriendItem::OnStart() {
  // Only the player's own row is tinted; the others keep the colours of the template.
  if (_self) {
    for (const auto& image : {BackgroundImage, DividerImage, AvatarFrameImage})
      image->color = selfColorAdjustment;
  }
  Rank->SetText(std::to_string(_rank));
  FriendNameLabel->SetData(_friendInfo);
  FriendLevel->SetReplacementList({"Level", _friendInfo->CommonData->Level});
  Avatar->SetData(_friendInfo);
}

}  // namespace quimbrell
