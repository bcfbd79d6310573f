/*
 * Fills the inbox's list of life items and switches the inbox page between its two areas. At the
 * start the list looks up the Facebook API, clears its badge and builds itself, and a later login
 * success builds it again from nothing. Friends' items need an active API that wants no reconnect
 * and at least one friend, while the characters' and the club's items depend on their own
 * managers. From then on the items act by themselves, and the area only watches the number of
 * children to show or hide the empty notice.
 */
#include "social/inbox/InboxLifeArea.h"

#include "clans/chat/ClanHelpManager.h"
#include "clans/manager/ClanManager.h"
#include "data/logs/LogManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/SocialApiManager.h"
#include "social/friends/FriendManager.h"
#include "social/gifts/SocialInteractionManager.h"
#include "social/inbox/InboxItems.h"
#include "social/inbox/InboxLifeManager.h"

namespace quimbrell {

// Cleared by the list and by the tab alike, each when it starts.
constexpr const char* InboxBadge = "taskpopup.inbox";
constexpr std::size_t FirstGiftGroup = 4;  // then five an item
constexpr std::size_t GiftGroup = 5;

ENGINE_COMPONENT(InboxLifeArea);
ENGINE_COMPONENT(InboxTab);

void InboxLifeArea::Fields(engine::Archive& a) {
  a("ListItemParent", ListItemParent);
  a("EmptyContainer", EmptyContainer);
  a("NotConnectedContainer", NotConnectedContainer);
  a("ListContainer", ListContainer);
  a("EmptyContainerLabel2", EmptyContainerLabel2);
  a("LifeRequestItem", LifeRequestItem);
  a("LifeReceivedItem", LifeReceivedItem);
  a("NPCLifeReceivedItem", NPCLifeReceivedItem);
  a("ClanLifeReceivedItem", ClanLifeReceivedItem);
}

void InboxLifeArea::OnStart() {
  _socialApi = socialApiManager->getSocialApi(VendorType::fb);
  // Without the API the area stays blank: the null pointer also keeps OnUpdate from turning the
  // empty notice on again.
  if (!_socialApi) {
    LogManager::sendLogErrorEvent("Facebook is disabled!!!");
    for (const auto& each : {NotConnectedContainer, EmptyContainer, ListContainer}) each->SetActive(false);
    return;
  }
  _socialApi->OnLoginSuccess.Subscribe(this, [this] { UpdateState(); });
  badgeManager->ClearBadge(InboxBadge);
  UpdateState();
}

// Items leave as their lives are taken and their requests answered: once the last has gone, the list says so.
void InboxLifeArea::OnUpdate() {
  if (_socialApi) EmptyContainer->SetActive(ListItemParent->ChildCount() == 0);
}

void InboxLifeArea::OnDestroy() {
  // The API pointer is raw and owns nothing, so it is used only while the manager that handed it
  // out is still there.
  if (_socialApi && socialApiManager) _socialApi->OnLoginSuccess.Unsubscribe(this);
}

void InboxLifeArea::UpdateState() {
  // A second fill replaces the first: each item pays what it holds.
  for (const auto& child : ListItemParent->Children()) child->DestroyNow();
  NotConnectedContainer->SetActive(false);
  if (_socialApi->IsActive() && !_socialApi->isReconnectNeeded()) {
    EmptyContainerLabel2->SetActive(true);
    if (!friendManager->LoadAllFriends().empty()) {
      const NimbCore::MessageList requests = socialInteractionManager->GetGiftRequestMessages();
      const NimbCore::MessageList gifts = socialInteractionManager->GetGiftMessages();
      // Being listed counts as being read, even if the player then leaves the message unanswered.
      // One save after both loops stores the two lists together.
      for (const auto& message : requests) message->ChangeState(NimbCore::MessageState::Read);
      for (const auto& message : gifts) message->ChangeState(NimbCore::MessageState::Read);
      messageManager->Save();
      if (!requests.empty()) {
        engine::Instantiate<InboxItemLifeRequest>(LifeRequestItem, ListItemParent)->SetData(requests);
      }
      // Cuts the gifts into consecutive groups, the last one as short as it comes out: 12 gifts
      // give the ranges 0 to 4, 4 to 9 and 9 to 12, so items of 4, 5 and 3. With no gifts the loop
      // makes no item.
      for (std::size_t start = 0; start < gifts.size();) {
        const std::size_t size = start == 0 ? FirstGiftGroup : GiftGroup;
        const std::size_t end = std::min(gifts.size(), start + size);
        engine::Instantiate<InboxItemLifeReceived>(LifeReceivedItem, ListItemParent)
            ->SetData({gifts.begin() + start, gifts.begin() + end});
        start = end;
      }
    }
  }
  // More than a question: the call may start the first interval or renew the gift to two lives, so
  // filling the list can itself bring this item about.
  if (inboxLifeManager->IsRewardReady()) engine::Instantiate(NPCLifeReceivedItem, ListItemParent);
  if (clanManager->HasClan() && clanHelpManager->IsHaveAnyNotCollectedLife()) {
    engine::Instantiate<InboxItemClanLifeReceived>(ClanLifeReceivedItem, ListItemParent)
        ->Init(clanManager->CachedClanData(), clanHelpManager->GetNotCollectedLifes());
  }
  // Set here as well as in OnUpdate, so that the notice is right as soon as the list is filled.
  EmptyContainer->SetActive(ListItemParent->ChildCount() == 0);
}

void InboxTab::Fields(engine::Archive& a) {
  BaseTab::Fields(a);
  a("LifeArea", LifeArea);
  a("FacebookNewsArea", FacebookNewsArea);
  a("LifeAreaButton", LifeAreaButton);
  a("FacebookAreaButton", FacebookAreaButton);
}

void InboxTab::OnStart() {
  LifeAreaButton->onClick.Subscribe(this, [this] { ChangeActiveTab(true); });
  FacebookAreaButton->onClick.Subscribe(this, [this] { ChangeActiveTab(false); });
  // IsRewardReady raises this flag when it renews the gift. The setter also writes it to the
  // preferences, so it stays down after a restart.
  inboxLifeManager->SetMessageRecieved(false);
  badgeManager->ClearBadge(InboxBadge);
}

// Both areas follow the one flag, so after a call exactly one of them is switched on.
void InboxTab::ChangeActiveTab(bool toLifeArea) {
  LifeArea->SetActive(toLifeArea);
  FacebookNewsArea->SetActive(!toLifeArea);
}

}  // namespace quimbrell
