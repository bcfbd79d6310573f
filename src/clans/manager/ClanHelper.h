/*
 * Declares one method for each club request the game makes, covering clubs, their members and join
 * requests. The methods are const and return nothing: a result comes only through the Reply that
 * the caller passes in, which is also where a failure arrives. The request goes through the client
 * that the inherited constructor receives.
 */
#pragma once

#include "backend/api/model/ClanRecords.h"
#include "backend/sdk/client/BackendService.h"
#include "backend/sdk/services/OrderMethod.h"
#include "clans/model/ClanData.h"

namespace quimbrell {

// The club endpoints with the app's and the player's ids filled in, lists and orders encoded as the backend
// reads them. Replies and errors reach the caller unchanged.
class ClanHelper : public NimbCore::BackendService {
 public:
  using Order = std::optional<NimbCore::OrderMethod>;
  using Requirements = engine::OrderedMap<std::string, int>;
  // The alias lets callers write the reply type without naming the client's namespace.
  template <class T>
  using Reply = NimbCore::Reply<T>;

  using BackendService::BackendService;

  // Emblem and country are plain strings here; `requirements` maps a requirement's name to its
  // number.
  void CreateClan(const std::string& name, const std::string& description, ClanJoinMethods joinMethod,
                  const std::string& country, const std::string& language, const std::string& emblem,
                  const Requirements& requirements, const Reply<Core::Model::ClanResponse>& reply) const;
  // `requirementFilters` is separate from `filters`: names with numbers, not field comparisons.
  void GetClans(const std::vector<Core::Model::ClanFilter>& filters, const Order& order, bool random,
                const Requirements& requirementFilters,
                const Reply<Core::Model::ClanListResponse>& reply) const;
  // One request for several searches, for example the groups of
  // ClanFilterFactory::RecommendedGroups.
  void GetClansWithMultiSearch(const std::vector<Core::Model::ClanMultiSearchInput>& groups,
                               const Order& order, const Requirements& requirementFilters,
                               const Reply<Core::Model::ClanListResponse>& reply) const;
  // Takes no filters: the group alone selects the clubs.
  void GetGroupClans(int groupId, const Order& order,
                     const Reply<Core::Model::ClanListResponse>& reply) const;
  // The player's own club. ClanManager takes a response without a positive id to mean that there
  // is none.
  void GetActiveClan(const Reply<Core::Model::ClanResponse>& reply) const;
  void GetClan(int clanId, const Reply<Core::Model::ClanResponse>& reply) const;
  // `limit` is passed on unchecked.
  void GetClanLeagueHistory(int clanId, int limit,
                            const Reply<Core::Model::ClanLeagueHistoryResponse>& reply) const;
  // `schema` names the extra player data wanted with each member.
  void GetClanMembers(int clanId, const std::string& schema,
                      const Reply<Core::Model::ClanMemberListResponse>& reply) const;
  void UpdateClan(int clanId, const Core::Model::ClanRequest& request,
                  const Reply<Core::Model::ClanResponse>& reply) const;
  // ClanManager reads the player's own membership through this, with the player's app user id.
  void GetClanMember(int clanId, const std::string& userId,
                     const Reply<Core::Model::ClanMemberResponse>& reply) const;
  void RemoveClanMember(int clanId, const std::string& userId,
                        const Reply<Core::Model::ClanMemberResponse>& reply) const;
  // For any user; JoinAClan is the same for the player.
  void AddClanMember(int clanId, const std::string& userId,
                     const Reply<Core::Model::ClanMemberResponse>& reply) const;
  void JoinAClan(int clanId, const Reply<Core::Model::ClanMemberResponse>& reply) const;
  // Sets the role, while the phase has a method of its own.
  void UpdateClanMemberType(int clanId, const std::string& userId, ClanMemberType type,
                            const Reply<Core::Model::ClanMemberResponse>& reply) const;
  void UpdateClanMemberPhase(int clanId, const std::string& userId, int phase,
                             const Reply<Core::Model::ClanMemberResponse>& reply) const;
  // Requests made to one club, as opposed to GetUserClanJoinRequests, which lists those the player
  // made.
  void GetClanJoinRequests(int clanId, const std::string& schema, const std::string& fields,
                           const Reply<Core::Model::ClanJoinRequestListResponse>& reply) const;
  // `extend` asks for additional data; ClanManager sets it and reads each request's club from that
  // data.
  void GetUserClanJoinRequests(bool extend,
                               const Reply<Core::Model::ClanJoinRequestListResponse>& reply) const;
  // Always in the player's own name.
  void SendClanJoinRequest(int clanId, const Reply<Core::Model::ClanJoinRequestResponse>& reply) const;
  // Needs both the club's id and the request's id.
  void UpdateClanJoinRequest(int clanId, int requestId, ClanJoinRequestResponseStatus status,
                             const Reply<Core::Model::ClanJoinRequestResponse>& reply) const;
  // The only call here that takes the club's id as a string.
  void TouchClan(const std::string& clanId, engine::Owner owner, engine::Action<> callback,
                 NimbCore::ErrorCallback error) const;

  // memberCount:ASC
  static std::string OrderText(const NimbCore::OrderMethod& order);
};

}  // namespace quimbrell
