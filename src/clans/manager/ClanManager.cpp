/*
 * Keeps the player's club, own membership, member list and join requests in step with the backend,
 * and answers the club screens from them. At start it reads the club first, because the later
 * reads depend on whether there is one and on its id, and only then reports ready. Club system
 * messages trigger the same reading again before listeners are told. Lists are reused while fresh,
 * and running flags keep two reads of the same request list from overlapping. Costs of creations
 * and renames whose answer was lost are settled against the club that was read.
 */
#include "clans/manager/ClanManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/NimbUtils.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "clans/ClanSignals.h"
#include "clans/manager/ClanHelper.h"
#include "clans/manager/ClanJoinController.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/Engine.h"
#include "social/vendors/VendorHandler.h"

namespace quimbrell {
namespace {

using namespace Core::Model;

constexpr const char* CommonSchema = "Common";

// A response without items gives an empty list, so callers need no special case for it.
ClanList ClansOf(const ClanListResponse& response) {
  ClanList clans;
  if (response.items) {
    for (const auto& item : *response.items) clans.push_back(std::make_shared<ClanData>(item));
  }
  return clans;
}

ClanMemberList MembersOf(const ClanMemberListResponse& response) {
  ClanMemberList list;
  if (response.items) {
    for (const auto& item : *response.items) list.push_back(std::make_shared<ClanMember>(item));
  }
  return list;
}

// Gives null both for data that is no object and for data that fails to parse, so one bad record
// costs only its own details and not the whole list.
std::shared_ptr<NimbCommonData> CommonOf(const engine::Json& data) {
  if (!data.is_object()) return nullptr;
  try {
    return std::make_shared<NimbCommonData>(NimbCore::NimbUtils::parse<NimbCommonData>(data));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

ENGINE_COMPONENT(ClanManager);

// -1 stands for no club. Requests that use this id send it as it is, so a caller that needs a club
// checks first.
int ClanManager::ActiveClanID() const { return clan ? clan->Id() : -1; }

// Reads the membership, not the club. The two come from separate requests, so right after a club
// change this can still reflect the earlier membership.
bool ClanManager::IsOwnerOfActiveClan() const {
  return ownMember && ownMember->Type() == ClanMemberType::Owner;
}

bool ClanManager::IsMyClan(const ClanData& other) const { return clan && clan->Id() == other.Id(); }

// Knows only names that GetMyClanMembers has gathered; anyone else gets the fallback.
std::string ClanManager::GetClanMemberName(const std::string& userId, const std::string& fallback) const {
  const auto found = memberNames.find(userId);
  return found == memberNames.end() ? fallback : found->second;
}

bool ClanManager::IsEnabledInNimb() const {
  return VendorHandler::ReadBoolSetting(*nimbManager, ServiceSettingKey, true);
}

std::optional<ClanMemberType> ClanManager::OwnType() const {
  if (!ownMember) return std::nullopt;
  return ownMember->Type();
}

// Measured in server time, with the limit excluded: a list read at second 1000 is stale exactly at
// 1000 + CacheSeconds.
bool ClanManager::IsFresh(std::int64_t lastRead) const {
  return NimbCore::Timestamp::GetServerTimeInSeconds() - lastRead < CacheSeconds;
}

// A missing response, a missing id and an id of 0 or less all mean no club. Leaving also resets
// announcedClan; otherwise being accepted again into the same club would go unannounced.
void ClanManager::SetClan(const std::optional<ClanResponse>& response) {
  clan = response && response->id.value_or(0) > 0 ? std::make_shared<ClanData>(*response) : nullptr;
  if (!clan) announcedClan = -1;
}

// Messages, backend and connection must be ready, since initialisation uses all three at once.
bool ClanManager::CanInitialize() const {
  return BaseManager::CanInitialize() && messageManager->IsReady() && nimbManager->IsReady() &&
         connectionManager->IsReady();
}

// Both early exits skip SetManagerReady as well as Subscribe, so a disabled or offline run neither
// reads clubs nor listens for messages.
engine::Routine ClanManager::InitializeManager() {
  helper = std::make_shared<ClanHelper>(nimbManager->Client());
  if (!IsEnabledInNimb()) co_return;  // never ready: the club button stays away
  if (nimbManager->IsOfflineModeEnabled() &&
      (!connectionManager->HasNimbAndNetworkConnection() || nimbManager->OfflineReady())) {
    IsOfflineReady = true;
    co_return;
  }
  // Comes before the first read, so that messages arriving while it runs are handled too.
  Subscribe();
  bool answered = false;
  bool isRead = false;
  // An error counts as an answer as well, or the start would wait forever. isRead keeps the two
  // apart: after an error `clan` may be null merely because nothing was read, and settling costs
  // on that basis could refund a club that exists. The callbacks refer to locals of this
  // coroutine, which last through the wait below.
  helper->GetActiveClan({this,
                         [this, &answered, &isRead](const ClanResponse& response) {
                           SetClan(response);
                           answered = isRead = true;
                         },
                         [&answered](const NimbCore::ApiException&) { answered = true; }});
  co_await engine::Until([&answered] { return answered; });
  bool refreshed = false;
  // The wait relies on UpdateLocalClanInfo answering on failure too.
  UpdateLocalClanInfo({this, [&refreshed](const ClanDone&) { refreshed = true; }});
  co_await engine::Until([&refreshed] { return refreshed; });
  SetManagerReady();
  // Unread, the club is read again as the enter popup opens, and that read settles it.
  if (isRead) Run(SettleUnansweredCosts());
}

// Runs beside the finished start and does not hold it up. Renames are judged by the club's name,
// creations by ownership, which is why the club and the membership must both have been read.
engine::Routine ClanManager::SettleUnansweredCosts() {
  co_await engine::Until(
      [this] { return exchangeManager->IsReady() && exchangeManager->CanGiveType(ExchangeType::Score); });
  // A rename that was made shows in the club's name, as it does for one whose answer is lost within the run.
  const int renaming = static_cast<int>(JoxLogReason::CLAN_PROMOTE);
  // Of several that asked for the name that it has, one made it.
  bool isPaid = false;
  // With two lost renames to "Foxes" and a club now called "Foxes", the first is paid for and the
  // second refunded. Without a club no name matches, so all are refunded.
  exchangeManager->SettleUnansweredBy(renaming, [this, &isPaid](const std::string& asked) {
    const bool isMade = !isPaid && clan && clan->Name() == asked;
    isPaid = isPaid || isMade;
    engine::Log::Info(fmt::format("ClanManager {} an unanswered rename", isMade ? "pays for" : "refunds"));
    return isMade;
  });
  const int reason = static_cast<int>(JoxLogReason::CLAN_CREATE);
  // Spares the membership check when no creation is open.
  if (!exchangeManager->HasUnanswered(reason)) co_return;
  // Whose club it is shows only in the own membership, read after the club.
  if (clan && !(ownMember && ownMember->ClanId() == clan->Id())) co_return;
  // The player asked for a club while in none, so one that the player owns now is the one asked for. The
  // backend makes a club only for a player in none: of several creations, as two runs killed during one each
  // leave when the start between them could not read the club, one at most made it.
  const bool isMade = IsOwnerOfActiveClan();
  engine::Log::Info(fmt::format("ClanManager {} an unanswered creation", isMade ? "pays for" : "refunds"));
  exchangeManager->SettleUnanswered(reason, isMade ? 1 : 0);
}

// Refreshes what belongs to the current club state: the player's own requests without a club; the
// club's requests, members and own membership with one. The reply says only that the refresh has
// ended, not that each read succeeded.
void ClanManager::UpdateLocalClanInfo(ClanReply<ClanDone> reply) {
  if (!clan) {
    engine::Log::Info("ClanManager UpdateLocalClanInfo. No Clan");
    // Reads past the cache. A failed read answers with an empty list, so the caller's reply comes
    // in either case.
    GetMyClanJoinRequests(
        {this, [reply](const ClanJoinRequestList&) { NimbCore::Answer(reply, ClanDone()); }}, false);
    return;
  }
  engine::Log::Info("ClanManager UpdateLocalClanInfo. Has Clan");
  NimbCore::NimbCoreClient& client = nimbManager->Client();
  // The reads below are collected and go out together with sendBatchAsync.
  client.startBatch();
  // A batch that fails as a whole answers none of its reads: the request read must not stay running.
  auto requestsAnswered = std::make_shared<bool>(false);
  // Taken before the call, since GetClanJoinRequests sets the flag itself. A read that was already
  // running belongs to another caller, and its flag must not be cleared here.
  const bool wasRunning = isClanRequestsRunning;
  // The permission check inside uses the ownMember known so far, because the membership read
  // follows below. While that is null, this answers with an empty list and sends nothing.
  GetClanJoinRequests({this, [requestsAnswered](const ClanJoinRequestList&) { *requestsAnswered = true; }},
                      true);
  // Answered from the cache, not read at all, or left to a read that was already on its way.
  if (wasRunning || !isClanRequestsRunning) *requestsAnswered = true;
  // Uses the cache, so a fresh member list adds no read to the batch.
  GetMyClanMembers({this, [](const ClanMemberList&) {}}, true);
  GetMyMemberInfo(NoClanReply<ClanMemberPtr>());
  // Holds requestsAnswered by shared pointer, as it runs after this method has returned. If the
  // batch failed before the request read was answered, the flag would stay set, and everyone in
  // WaitAndReadClanRequests would poll without end.
  const auto complete = [this, reply, requestsAnswered] {
    if (!*requestsAnswered) isClanRequestsRunning = false;
    NimbCore::Answer(reply, ClanDone());
  };
  // The completion runs after a failed batch too; the error needs no handling beyond it.
  client.sendBatchAsync(this, complete, NimbCore::NimbCoreClients::Core,
                        [](const NimbCore::ApiException&) {});
}

// Rereads the club alone; members and own membership stay as they were. On failure the known club
// is kept and the error is passed on.
void ClanManager::GetActiveClanInfo(ClanReply<ClanPtr> reply) {
  helper->GetActiveClan({this,
                         [this, reply](const ClanResponse& response) {
                           SetClan(response);
                           NimbCore::Answer(reply, clan);
                         },
                         [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); }});
}

// For any club, so the result goes to the caller without touching the player's own `clan`.
void ClanManager::GetClanInfo(int clanId, ClanReply<ClanPtr> reply) {
  helper->GetClan(clanId, {this,
                           [reply](const ClanResponse& response) {
                             NimbCore::Answer(reply, std::make_shared<ClanData>(response));
                           },
                           [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); }});
}

// A failed search looks like one without hits: the caller gets an empty list and never an error.
// The grouped search and the group list below do the same.
void ClanManager::SearchClans(const Filters& filters, const Order& order,
                              const Requirements& requirementFilters, bool random,
                              ClanReply<ClanList> reply) {
  helper->GetClans(
      filters, order, random, requirementFilters,
      {this, [reply](const ClanListResponse& response) { NimbCore::Answer(reply, ClansOf(response)); },
       [reply](const NimbCore::ApiException&) { NimbCore::Answer(reply, ClanList()); }});
}

void ClanManager::SearchClansWithMultiFilter(const SearchGroups& groups, const Order& order,
                                             const Requirements& requirementFilters,
                                             ClanReply<ClanList> reply) {
  helper->GetClansWithMultiSearch(
      groups, order, requirementFilters,
      {this, [reply](const ClanListResponse& response) { NimbCore::Answer(reply, ClansOf(response)); },
       [reply](const NimbCore::ApiException&) { NimbCore::Answer(reply, ClanList()); }});
}

void ClanManager::GetGroupClans(int groupId, ClanReply<ClanList> reply) {
  helper->GetGroupClans(
      groupId, std::nullopt,
      {this, [reply](const ClanListResponse& response) { NimbCore::Answer(reply, ClansOf(response)); },
       [reply](const NimbCore::ApiException&) { NimbCore::Answer(reply, ClanList()); }});
}

// Uses the player's own club. Failures are logged, then answered with an empty list, so a caller
// cannot tell them from a club without history.
void ClanManager::GetLeagueHistory(int limit, ClanReply<std::vector<LeagueData>> reply) {
  helper->GetClanLeagueHistory(ActiveClanID(), limit,
                               {this,
                                [reply](const ClanLeagueHistoryResponse& response) {
                                  NimbCore::Answer(reply, response.items.value_or(std::vector<LeagueData>()));
                                },
                                [reply](const NimbCore::ApiException& error) {
                                  LogManager::sendLogErrorEvent(error.what(), LogPriority::HIGH,
                                                                "ClanManager", "GetLeagueHistory");
                                  NimbCore::Answer(reply, std::vector<LeagueData>());
                                }});
}

// Unlike the searches, this passes a failure on as an error and stores nothing.
void ClanManager::GetClanMembers(int clanId, ClanReply<ClanMemberList> reply) {
  helper->GetClanMembers(
      clanId, CommonSchema,
      {this,
       [reply](const ClanMemberListResponse& response) { NimbCore::Answer(reply, MembersOf(response)); },
       [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); }});
}

// A failed read leaves the earlier list and its timestamp in place and refuses the reply.
void ClanManager::GetMyClanMembers(ClanReply<ClanMemberList> reply, bool cacheAllowed) {
  if (cacheAllowed && IsFresh(lastMembersRead)) return NimbCore::Answer(reply, members);
  GetClanMembers(ActiveClanID(),
                 {this,
                  [this, reply](const ClanMemberList& list) {
                    members = list;
                    for (const auto& member : members) {
                      // Names are added or overwritten here but not removed, so GetClanMemberName
                      // can still name someone who has since left. Members without common data are
                      // skipped.
                      if (member->CommonData) memberNames[member->UserId()] = member->CommonData->Name;
                    }
                    lastMembersRead = NimbCore::Timestamp::GetServerTimeInSeconds();
                    NimbCore::Answer(reply, members);
                  },
                  [reply](const NimbCore::ApiException& error) { NimbCore::Refuse(reply, error); }});
}

// Without a club the membership is cleared at once, with no request. A failed read keeps the last
// known membership.
void ClanManager::GetMyMemberInfo(ClanReply<ClanMemberPtr> reply) {
  if (!clan) {
    ownMember = nullptr;
    return NimbCore::Answer(reply, ownMember);
  }
  helper->GetClanMember(ActiveClanID(), nimbManager->GetNimbAppUID(),
                        {this,
                         [this, reply](const ClanMemberResponse& response) {
                           // A response without a user id means that the player is not a member.
                           ownMember = response.userId ? std::make_shared<ClanMember>(response) : nullptr;
                           NimbCore::Answer(reply, ownMember);
                         },
                         [](const NimbCore::ApiException&) {}});
}

// The right to accept members is checked before the cache, so a player who has lost that right
// gets an empty list even while a fresh one is stored.
void ClanManager::GetClanJoinRequests(ClanReply<ClanJoinRequestList> reply, bool cacheAllowed) {
  const auto type = OwnType();
  if (!type || !accessController->CanIAcceptMember(*type)) {
    isClanRequestsRunning = false;
    return NimbCore::Answer(reply, ClanJoinRequestList());
  }
  if (cacheAllowed && IsFresh(lastClanRequestsRead)) return NimbCore::Answer(reply, clanRequests);
  // Only one read runs at a time. A second caller waits for it and then usually finds a fresh
  // cache.
  if (isClanRequestsRunning) {
    Run(WaitAndReadClanRequests(reply));
    return;
  }
  isClanRequestsRunning = true;
  helper->GetClanJoinRequests(
      ActiveClanID(), CommonSchema, "",
      {this,
       [this, reply](const ClanJoinRequestListResponse& response) {
         isClanRequestsRunning = false;
         ClanJoinRequestList list;
         for (const auto& item : response.items.value_or(std::vector<ClanJoinRequestExtendedResponse>())) {
           // An entry without a request has nothing to accept or refuse, so it is dropped; one
           // whose player data is unreadable stays, with null Data.
           if (!item.request) continue;
           auto request = std::make_shared<ClanJoinRequest>(*item.request);
           request->Data = CommonOf(item.data);
           list.push_back(std::move(request));
         }
         clanRequests = std::move(list);
         lastClanRequestsRead = NimbCore::Timestamp::GetServerTimeInSeconds();
         NimbCore::Answer(reply, clanRequests);
       },
       [this, reply](const NimbCore::ApiException&) {
         // Cleared on failure too, or later callers would wait forever. The timestamp stays as it
         // was, so the empty list given here is not cached.
         isClanRequestsRunning = false;
         NimbCore::Answer(reply, ClanJoinRequestList());
       }});
}

// Asks again with the cache allowed, so waiters share the result just read. After a failed read
// the cache may be stale, and then the first waiter sends a new request while the rest wait again.
engine::Routine ClanManager::WaitAndReadClanRequests(ClanReply<ClanJoinRequestList> reply) {
  while (isClanRequestsRunning) co_await engine::Seconds(0.2);
  GetClanJoinRequests(reply, true);
}

// Works like GetClanJoinRequests, but for the requests the player has sent: it needs no role, and
// the attached data describes the club instead of a player.
void ClanManager::GetMyClanJoinRequests(ClanReply<ClanJoinRequestList> reply, bool cacheAllowed) {
  if (cacheAllowed && IsFresh(lastOwnRequestsRead)) return NimbCore::Answer(reply, ownRequests);
  if (isOwnRequestsRunning) {
    // Passes cacheAllowed on, so a caller that insisted on a new read still gets one after the
    // wait.
    Run(WaitAndReadOwnRequests(reply, cacheAllowed));
    return;
  }
  isOwnRequestsRunning = true;
  helper->GetUserClanJoinRequests(
      true,
      {this,
       [this, reply](const ClanJoinRequestListResponse& response) {
         isOwnRequestsRunning = false;
         ClanJoinRequestList list;
         for (const auto& item : response.items.value_or(std::vector<ClanJoinRequestExtendedResponse>())) {
           if (!item.request) continue;
           auto request = std::make_shared<ClanJoinRequest>(*item.request);
           if (item.data.is_object()) {
             // Club data that fails to parse leaves ClanData null, while the request itself stays
             // in the list.
             try {
               request->ClanData = std::make_shared<ClanData>(engine::FromTree<ClanResponse>(item.data));
             } catch (const std::exception&) {
               request->ClanData = nullptr;
             }
           }
           list.push_back(std::move(request));
         }
         ownRequests = std::move(list);
         lastOwnRequestsRead = NimbCore::Timestamp::GetServerTimeInSeconds();
         NimbCore::Answer(reply, ownRequests);
       },
       [this, reply](const NimbCore::ApiException&) {
         // As above, a failure frees the flag and gives an empty list without touching the stored
         // one.
         isOwnRequestsRunning = false;
         NimbCore::Answer(reply, ClanJoinRequestList());
       }});
}

engine::Routine ClanManager::WaitAndReadOwnRequests(ClanReply<ClanJoinRequestList> reply, bool cacheAllowed) {
  while (isOwnRequestsRunning) co_await engine::Seconds(0.2);
  GetMyClanJoinRequests(reply, cacheAllowed);
}

// Ties four handlers to the subscriber. They hold its raw pointer, so these subscriptions must not
// outlive it.
void ClanManager::AddDelegate(engine::Ref<IClanSubscriber> subscriber) {
  if (!subscriber) return;
  IClanSubscriber* s = subscriber.Get();
  MemberUpdated.Subscribe(
      subscriber, [s](const NimbCore::NimbClanSystemMessage& message) { s->OnMemberUpdated(message); });
  Joined.Subscribe(subscriber, [s](const ClanPtr& joined) { s->OnJoined(joined); });
  Created.Subscribe(subscriber, [s](const ClanPtr& created) { s->OnCreated(created); });
  Leaved.Subscribe(subscriber, [s](const ClanPtr& left) { s->OnLeaved(left); });
}

// Has to mirror AddDelegate: an event added there needs its line here.
void ClanManager::RemoveDelegate(engine::Owner subscriber) {
  MemberUpdated.Unsubscribe(subscriber);
  Joined.Unsubscribe(subscriber);
  Created.Unsubscribe(subscriber);
  Leaved.Unsubscribe(subscriber);
}

// Undone by CancelSubscription, which has to cover both registrations.
void ClanManager::Subscribe() {
  messageManager->AddDelegate({this, this});
  // Any answer tells that the backend is back, also one to a call that had no tries left to lose.
  NimbCore::ServerStatusHandler::onConnectionSuccess.Subscribe(this, [this] {
    if (isClanRecheckDue) RecheckActiveClan();
  });
}

// The message manager may be absent when this runs from Dispose, hence the check.
void ClanManager::CancelSubscription() {
  if (messageManager) messageManager->RemoveDelegate({this, this});
  NimbCore::ServerStatusHandler::onConnectionSuccess.Unsubscribe(this);
}

// Unsubscribes before the base class is disposed of, so no message reaches a half-disposed
// manager.
void ClanManager::Dispose() {
  CancelSubscription();
  BaseManager::Dispose();
}

// Other message types and null entries are passed over without changing their state.
void ClanManager::MessageArrived(const NimbCore::MessageList& messages) {
  for (const auto& message : messages) {
    if (message && message->MessageType == NimbCore::NimbMessageType::ClanSystemMessage)
      HandleSystemMessage(message);
  }
}

// Reads the club before acting, so listeners see the state after the change and not the message's
// claim alone. If that read fails, the message is not marked as deleted and nobody is notified.
void ClanManager::HandleSystemMessage(std::shared_ptr<NimbCore::NimbMessageInfo> message) {
  helper->GetActiveClan({this,
                         [this, message](const ClanResponse& response) {
                           SetClan(response);
                           // Not waited for: members and requests may still be on their way when
                           // the events below fire.
                           UpdateLocalClanInfo(NoClanReply<ClanDone>());
                           // Done before the payload is looked at, so a message with an unreadable
                           // payload is removed too.
                           message->ChangeState(NimbCore::MessageState::Deleted);
                           const auto payload = message->GetMessage<NimbCore::NimbClanSystemMessage>();
                           if (!payload) return;
                           // The signal depends on the same condition as the event: without a
                           // direct subscriber neither goes out.
                           if (MemberUpdated.HasSubscribers()) {
                             MemberUpdated.Fire(*payload);
                             signalBus->Fire(ClanMemberUpdateSignal{payload});
                           }
                           const auto type = static_cast<ClanSystemMessageType>(payload->SubType);
                           // A kick counts only if the read shows no club. A player who is in a
                           // club again by then gets no leave signal.
                           if (type == ClanSystemMessageType::Kick && !clan) {
                             signalBus->Fire(ClanLeaveSignal{message});
                           } else if (type == ClanSystemMessageType::RequestAccept && clan &&
                                      clan->Id() != announcedClan) {
                             // Once: a check of the player's club that answered first may have announced it,
                             // and each announcement counts as one of the day's joins.
                             announcedClan = clan->Id();
                             // Besides telling listeners, this signal raises the daily count in
                             // ClanJoinController.
                             signalBus->Fire(ClanJoinSignal{clan, JoxLogReason::CLAN_JOIN});
                           }
                         },
                         [](const NimbCore::ApiException&) {}});
}

}  // namespace quimbrell
