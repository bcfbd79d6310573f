#pragma once

#include "backend/sdk/services/OrderMethod.h"
#include "clans/ClanReply.h"
#include "clans/model/ClanData.h"
#include "core/managers/BaseManager.h"
#include "core/managers/ISubscriber.h"
#include "social/MessageManager.h"

namespace NimbCore {
class ConnectionManager;
class NimbManager;
struct NimbClanSystemMessage;
}  // namespace NimbCore

namespace quimbrell {

class ClanHelper;
class ExchangeManager;
class IClanJoinController;

ENGINE_ENUM(ClanSystemMessageType, Invalid, Kick, Promote, RequestAccept);

// A listener of the club manager, attached with AddDelegate.
class IClanSubscriber {
 public:
  virtual ~IClanSubscriber() = default;
  virtual void OnMemberUpdated(const NimbCore::NimbClanSystemMessage& message) = 0;
  virtual void OnJoined(const ClanPtr& clan) = 0;
  virtual void OnCreated(const ClanPtr& clan) = 0;
  virtual void OnLeaved(const ClanPtr& clan) = 0;  // always null: the club after leaving
};

// Everything the game knows of the player's club: the club, the own membership, the members with their names,
// the requests to join it and those the player has sent. Every club operation goes through here; it checks
// roles and the daily join limit first, refreshes what it keeps afterwards, and announces changes on the
// signal bus and to its subscribers. Lists handed out are the manager's own: read them, do not change them.
class ClanManager : public BaseManager, public IMessageSubscriber, public ISubscriber {
 public:
  using Filters = std::vector<Core::Model::ClanFilter>;
  using SearchGroups = std::vector<Core::Model::ClanMultiSearchInput>;
  using Order = std::optional<NimbCore::OrderMethod>;
  using Requirements = engine::OrderedMap<std::string, int>;

  static constexpr int MaxOwnJoinRequests = 5;
  static constexpr int CacheSeconds = 10;
  static constexpr const char* ServiceSettingKey = "IsClanServiceActive";

  bool IsReady() const override { return BaseManager::IsReady() || IsOfflineReady; }
  bool IsOfflineReady = false;

  // The cached state.
  int ActiveClanID() const;
  bool HasClan() const { return clan != nullptr; }
  const ClanPtr& CachedClanData() const { return clan; }
  const ClanPtr& GetActiveClanInfo() const { return clan; }
  const ClanMemberPtr& GetActiveClanMemberInfo() const { return ownMember; }
  const ClanMemberList& CachedMyClanMembers() const { return members; }
  const engine::OrderedMap<std::string, std::string>& CachedMyClanMemberNames() const { return memberNames; }
  const ClanJoinRequestList& CachedClanJoinRequests() const { return clanRequests; }
  const ClanJoinRequestList& CachedUserClanJoinRequests() const { return ownRequests; }
  bool IsOwnerOfActiveClan() const;
  bool IsMyClan(const ClanData& other) const;
  std::string GetClanMemberName(const std::string& userId, const std::string& fallback) const;
  // Whether the backend's setting "IsClanServiceActive" (default true) is on.
  bool IsEnabledInNimb() const;

  // Reads. Those that feed a list answer with an empty one when they fail.
  void GetActiveClanInfo(ClanReply<ClanPtr> reply);  // null: no club
  void GetClanInfo(int clanId, ClanReply<ClanPtr> reply);
  void SearchClans(const Filters& filters, const Order& order, const Requirements& requirementFilters,
                   bool random, ClanReply<ClanList> reply);
  void SearchClansWithMultiFilter(const SearchGroups& groups, const Order& order,
                                  const Requirements& requirementFilters, ClanReply<ClanList> reply);
  void GetGroupClans(int groupId, ClanReply<ClanList> reply);
  void GetLeagueHistory(int limit, ClanReply<std::vector<Core::Model::LeagueData>> reply);
  void GetClanMembers(int clanId, ClanReply<ClanMemberList> reply);
  void GetMyClanMembers(ClanReply<ClanMemberList> reply, bool cacheAllowed);
  void GetMyMemberInfo(ClanReply<ClanMemberPtr> reply);
  void GetClanJoinRequests(ClanReply<ClanJoinRequestList> reply, bool cacheAllowed);
  void GetMyClanJoinRequests(ClanReply<ClanJoinRequestList> reply, bool cacheAllowed);
  void UpdateLocalClanInfo(ClanReply<ClanDone> reply);
  // Reads the player's club again and announces one found or lost as joining or leaving does: a create, join
  // or leave that got no answer may have been done all the same. A read that gets no answer is made again
  // when the backend is back.
  void RecheckActiveClan();

  // Changes. Of a creation or a rename, which the player pays for, a request that gets no answer is told done
  // or not by a read of the club after it; where that read gets no answer either, the refusal is untold.
  void CreateClan(const std::string& name, const std::string& description, ClanJoinMethods joinMethod,
                  const std::string& country, const std::string& language, const std::string& emblem,
                  const Requirements& requirements, ClanReply<ClanPtr> reply);
  void UpdateClan(const ClanData& changed, ClanReply<ClanPtr> reply);
  void UpdateClan(int clanId, const Core::Model::ClanRequest& request, ClanReply<ClanPtr> reply);
  void UpdateClanMemberType(const std::string& userId, const std::string& message, ClanMemberType type,
                            ClanReply<ClanMemberPtr> reply);
  void UpdateClanMemberPhase(const std::string& userId, const std::string& message, int phase,
                             ClanReply<ClanMemberPtr> reply);
  void JoinAClan(int clanId, ClanReply<ClanMemberPtr> reply);
  void AddMember(const std::string& userId, const std::string& message, ClanReply<ClanMemberPtr> reply);
  void RemoveMember(const std::string& userId, const std::string& message, ClanReply<ClanDone> reply);
  void LeaveClan(ClanReply<ClanDone> reply);
  void SendClanJoinRequest(int clanId, ClanReply<ClanJoinRequestPtr> reply);
  void UpdateClanJoinRequest(const ClanJoinRequestPtr& request, ClanJoinRequestResponseStatus status,
                             ClanReply<ClanJoinRequestPtr> reply);

  // Whether the backend may have done what a refused request asked. What its caller paid is then left in the
  // journal, for the read of the club that the manager makes once the backend answers again.
  static bool IsUntold(const NimbCore::ApiException& error);

  // From a component: AddDelegate({this, this}).
  void AddDelegate(engine::Ref<IClanSubscriber> subscriber);
  void RemoveDelegate(engine::Owner subscriber);

  void Subscribe() override;
  void CancelSubscription() override;
  void MessageArrived(const NimbCore::MessageList& messages) override;
  void MessageSent(const NimbCore::NimbMessageBase&, const std::string&, NimbCore::NimbMessageType) override {
  }
  void Dispose() override;

  engine::Event<const NimbCore::NimbClanSystemMessage&> MemberUpdated;
  engine::Event<const ClanPtr&> Joined;
  engine::Event<const ClanPtr&> Created;
  engine::Event<const ClanPtr&> Leaved;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  engine::Routine WaitAndReadClanRequests(ClanReply<ClanJoinRequestList> reply);
  engine::Routine WaitAndReadOwnRequests(ClanReply<ClanJoinRequestList> reply, bool cacheAllowed);
  // A creation or a paid rename that an earlier run sent and never heard the answer of, or one of this run
  // that was untold, left its cost in the journal. Once the player's club has been read, a creation is paid
  // where the player owns a club, and given back where the player is in none or in another's; a rename is
  // paid where the club has the name asked for, and given back where not.
  engine::Routine SettleUnansweredCosts();

  bool IsFresh(std::int64_t lastRead) const;
  void SetClan(const std::optional<Core::Model::ClanResponse>& response);
  void SendSystemMessage(const std::string& receiverId, ClanSystemMessageType type, const std::string& text);
  void HandleSystemMessage(std::shared_ptr<NimbCore::NimbMessageInfo> message);
  void SendJoinRequestNow(int clanId, ClanReply<ClanJoinRequestPtr> reply);
  // A create, join or leave that got no answer may have been done all the same, and one refused because it
  // was done already was done by an earlier try: the player's club is read again and a change is announced.
  void CheckClanAfter(const NimbCore::ApiException& error, std::string_view doneAlready);
  // The player's role, if there is an own member record.
  std::optional<ClanMemberType> OwnType() const;

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<IMemberAccessController> accessController;
  engine::Inject<IClanJoinController> joinController;
  engine::Inject<ExchangeManager> exchangeManager;

  std::shared_ptr<ClanHelper> helper;
  ClanPtr clan;
  ClanMemberPtr ownMember;
  ClanMemberList members;
  engine::OrderedMap<std::string, std::string> memberNames;
  ClanJoinRequestList clanRequests;
  ClanJoinRequestList ownRequests;
  bool isClanRequestsRunning = false;
  bool isOwnRequestsRunning = false;
  bool isClanRecheckDue = false;  // a read of the player's club got no answer
  int announcedClan = -1;         // the club whose entry a read announced; -1 once the player has none
  std::int64_t lastClanRequestsRead = 0;
  std::int64_t lastOwnRequestsRead = 0;
  std::int64_t lastMembersRead = 0;
};

}  // namespace quimbrell
