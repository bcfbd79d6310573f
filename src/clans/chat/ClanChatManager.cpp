/*
 * Merges club lines, help notifications and help requests into pages sorted by time. The two
 * GetChatContents methods ask each source for entries beyond its cursor, wrap them as items and
 * leave it to Page to sort them, cut them to the limit and move the cursors. All getters share the
 * cursors, so what one of them hands out changes what the next one finds. ResetCursors starts the
 * feed again.
 */
#include "clans/chat/ClanChatManager.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/manager/ClanManager.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "social/MessageManager.h"

namespace quimbrell {
namespace {

std::shared_ptr<ClanChatItemData> ItemOf(const std::shared_ptr<NimbCore::NimbMessageInfo>& message) {
  auto item = std::make_shared<ClanChatItemData>();
  item->NimbId = message->senderId;
  item->Timestamp = message->Timestamp();
  item->NimbMessageInfo = message;
  return item;
}

std::shared_ptr<ClanChatItemData> ItemOf(const ActiveClanCounterPtr& counter) {
  auto item = std::make_shared<ClanChatItemData>();
  item->NimbId = counter->CreatorId();
  // Page sorts messages and requests together by this number, so both need the same unit.
  item->Timestamp = static_cast<double>(counter->StartDate());
  item->ActiveClanCounter = counter;
  return item;
}

}  // namespace

ENGINE_COMPONENT(ClanChatManager);

bool ClanChatItemData::IsInboxMessage() const {
  // An item made from a counter has no message, so it is not an inbox message either.
  return NimbMessageInfo && NimbMessageInfo->MessageType != NimbCore::NimbMessageType::ClanChatMessage;
}

bool ClanChatManager::CanInitialize() const {
  return BaseManager::CanInitialize() && clanManager->IsReady() && messageManager->IsReady() &&
         nimbManager->IsReady() && dataManager->IsReady() && clanMessageManager->IsReady() &&
         clanHelpManager->IsReady();
}

engine::Routine ClanChatManager::InitializeManager() {
  ResetCursors();
  SetManagerReady();
  co_return;
}

bool ClanChatManager::IsChatReady() const {
  return clanMessageManager->IsMessagesReady() && clanHelpManager->IsHelpReady() &&
         messageManager->IsMessagesFetched();
}

void ClanChatManager::ResetCursors() {
  // A fresh cursor has the largest double as its oldest time and 0 as its newest, so reading
  // either way from it shuts out no entry with a positive time.
  ClanMessageCursor = {};
  MessageCursor = {};
  CounterCursor = {};
}

TimeCursor& ClanChatManager::CursorOf(const ClanChatItemData& item) {
  // Counters must be sorted out first: IsInboxMessage is false for them too, and they would move
  // the cursor of the club lines.
  if (item.IsCounter()) return CounterCursor;
  return item.IsInboxMessage() ? MessageCursor : ClanMessageCursor;
}

// The help notifications of the player's current club, in mailbox order.
NimbCore::MessageList ClanChatManager::HelpNotifications() const {
  // The notification carries the club's id as text, so the ids are compared as strings.
  // Notifications from another club stay out of the feed.
  const std::string clanId = std::to_string(clanManager->ActiveClanID());
  NimbCore::MessageList found;
  for (const auto& message :
       messageManager->GetMessages(NimbCore::NimbMessageType::ClanHelpNotificationMessage)) {
    const auto payload = message->GetMessage<NimbCore::NimbClanHelpNotificationMessage>();
    if (payload && payload->message == clanId) found.push_back(message);
  }
  return found;
}

ClanChatItems ClanChatManager::Page(ClanChatItems candidates, int limit, bool backward) {
  // The sort is stable: at equal times club lines come before notifications, and those before
  // requests.
  std::ranges::stable_sort(candidates, {}, &ClanChatItemData::Timestamp);
  for (const auto& item : candidates) {
    TimeCursor& cursor = CursorOf(*item);
    cursor.NewestTime = std::max(cursor.NewestTime, item->Timestamp);
  }
  // A negative limit counts as 0 and gives an empty page.
  const std::size_t keep = std::min<std::size_t>(candidates.size(), std::max(limit, 0));
  // Going back, the page is the tail of the list, the entries nearest to what was already shown.
  // Either way it stays oldest first.
  ClanChatItems page = backward ? ClanChatItems(candidates.end() - keep, candidates.end())
                                : ClanChatItems(candidates.begin(), candidates.begin() + keep);
  for (const auto& item : page) {
    TimeCursor& cursor = CursorOf(*item);
    // Only entries on the page move the oldest time. Club lines at 10, 20 and 30 with a backward
    // limit of 2 give 20 and 30 and set it to 20, so the next call still finds 10.
    cursor.OldestTime = std::min(cursor.OldestTime, item->Timestamp);
  }
  return page;
}

ClanChatItems ClanChatManager::GetChatContentsBefore(int limit) {
  ClanChatItems candidates;
  for (const auto& message :
       clanMessageManager->MessageBox().GetMessagesBefore(ClanMessageCursor.OldestTime, SourcePageSize))
    candidates.push_back(ItemOf(message));
  NimbCore::MessageList notifications = HelpNotifications();
  // An entry exactly at the cursor was handed out before, so it is dropped as well.
  std::erase_if(notifications,
                [this](const auto& message) { return message->Timestamp() >= MessageCursor.OldestTime; });
  // Newest first for the cut, so that with 130 notifications the 30 oldest are left for later
  // pages. Page restores the order.
  std::ranges::reverse(notifications);
  if (notifications.size() > SourcePageSize) notifications.resize(SourcePageSize);
  for (const auto& message : notifications) candidates.push_back(ItemOf(message));
  for (const auto& counter :
       clanHelpManager->GetActiveClanCountersBefore(CounterCursor.OldestTime, SourcePageSize))
    candidates.push_back(ItemOf(counter));
  return Page(std::move(candidates), limit, true);
}

ClanChatItems ClanChatManager::GetChatContentsAfter(int limit) {
  ClanChatItems candidates;
  for (const auto& message :
       clanMessageManager->MessageBox().GetMessagesAfter(ClanMessageCursor.NewestTime, SourcePageSize))
    candidates.push_back(ItemOf(message));
  NimbCore::MessageList notifications = HelpNotifications();
  std::erase_if(notifications,
                [this](const auto& message) { return message->Timestamp() <= MessageCursor.NewestTime; });
  if (notifications.size() > SourcePageSize) notifications.resize(SourcePageSize);
  for (const auto& message : notifications) candidates.push_back(ItemOf(message));
  for (const auto& counter :
       clanHelpManager->GetActiveClanCountersAfter(CounterCursor.NewestTime, SourcePageSize))
    candidates.push_back(ItemOf(counter));
  return Page(std::move(candidates), limit, false);
}

// Hands out requests alone, up to the source's page size. Only the counter cursor moves, so later
// pages leave out these requests but still bring the messages of the same time.
ClanChatItems ClanChatManager::GetAllCountersBefore() {
  ClanChatItems items;
  for (const auto& counter :
       clanHelpManager->GetActiveClanCountersBefore(CounterCursor.OldestTime, SourcePageSize)) {
    auto item = ItemOf(counter);
    CounterCursor.NewestTime = std::max(CounterCursor.NewestTime, item->Timestamp);
    CounterCursor.OldestTime = std::min(CounterCursor.OldestTime, item->Timestamp);
    items.push_back(std::move(item));
  }
  // The source walks its map from the back, so the requests have to be put in time order here.
  std::ranges::stable_sort(items, {}, &ClanChatItemData::Timestamp);
  return items;
}

}  // namespace quimbrell
