/*
 * Declares the client calls for finding and editing clans, reading league history, managing
 * membership and handling requests to join. The calls return void, so an answer arrives later
 * through the Reply passed as the last argument; TouchClan instead takes an owner, a plain
 * callback and an error callback. A group is built either on a shared client with a retry count or
 * on a base path alone. The private retry field is what StartingRetry reports to the base class.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/ClanRecords.h"
#include "backend/api/model/CounterRecords.h"

namespace Core::Api {

// Clans, their members and their join requests.
class ClanApi : public EndpointGroup {
 public:
  // `retryCount` is how often the transport may re-send a call, at most five times.
  ClanApi(std::shared_ptr<Client::ApiClient> apiClient, int retryCount);
  // Takes no retry count, so retry keeps its initial 0 and StartingRetry returns 0 for a group
  // built this way.
  explicit ClanApi(const std::string& basePath) : EndpointGroup(basePath) {}

  void GetClanListAsync(Text appid, Text filter, Text info, Text orderBy, Int random, Int groupid,
                        const Reply<Model::ClanListResponse>& reply);
  void CreateClanAsync(Body<Model::ClanRequest> body, Text appid, const Reply<Model::ClanResponse>& reply);
  void GetClanListMultiSearchAsync(Text appid, Text filterlist, Text info, Text orderBy,
                                   const Reply<Model::ClanListResponse>& reply);
  void GetClanAsync(Text appid, Int clanid, const Reply<Model::ClanResponse>& reply);
  void UpdateClanAsync(Body<Model::ClanRequest> body, Text appid, Int clanid,
                       const Reply<Model::ClanResponse>& reply);
  void GetLeagueHistoryOfClanAsync(Text appid, Int clanid, Int limit,
                                   const Reply<Model::ClanLeagueHistoryResponse>& reply);
  // Carries no body, unlike the other calls here that create or add something; the app and clan
  // ids are its whole input.
  void AddLeagueHistoryToClanAsync(Text appid, Int clanid, const Reply<Model::LeagueData>& reply);
  void GetClanMembersAsync(Text appid, Int clanid, Text schema, Text fields,
                           const Reply<Model::ClanMemberListResponse>& reply);
  void AddMemberToClanAsync(Body<Model::AddClanMemberRequest> body, Text appid, Int clanid, Text schema,
                            Text fields, const Reply<Model::ClanMemberResponse>& reply);
  void GetClanMemberAsync(Text appid, Int clanid, Text userid, const Reply<Model::ClanMemberResponse>& reply);
  void RemoveClanMemberAsync(Text appid, Int clanid, Text userid,
                             const Reply<Model::ClanMemberResponse>& reply);
  // Phase, score and type updates share the SingleIntUpdate body and the same parameter list, so
  // the compiler cannot catch a call to the wrong one of the three.
  void UpdateClanMemberPhaseAsync(Body<Model::SingleIntUpdate> body, Text appid, Int clanid, Text userid,
                                  const Reply<Model::ClanMemberResponse>& reply);
  void UpdateClanMemberScoreAsync(Body<Model::SingleIntUpdate> body, Text appid, Int clanid, Text userid,
                                  const Reply<Model::ClanMemberResponse>& reply);
  void UpdateClanMemberTypeAsync(Body<Model::SingleIntUpdate> body, Text appid, Int clanid, Text userid,
                                 const Reply<Model::ClanMemberResponse>& reply);
  void GetClanJoinRequestsAsync(Text appid, Int clanid, Text schema, Text fields,
                                const Reply<Model::ClanJoinRequestListResponse>& reply);
  void SendJoinRequestToClanAsync(Body<Model::ClanJoinRequestRequest> body, Text appid, Int clanid,
                                  Text schema, Text fields,
                                  const Reply<Model::ClanJoinRequestResponse>& reply);
  void UpdateJoinRequestToClanAsync(Body<Model::ClanJoinRequestPatchRequest> body, Text appid, Int clanid,
                                    Int requestid, const Reply<Model::ClanJoinRequestResponse>& reply);
  void GetUserClanAsync(Text appid, Text userid, const Reply<Model::ClanResponse>& reply);
  // Looks requests up by user and needs no clan id, while GetClanJoinRequestsAsync starts from the
  // clan.
  void GetUserClanJoinRequestsAsync(Text appid, Text userid, Text extend,
                                    const Reply<Model::ClanJoinRequestListResponse>& reply);
  // The clan id is Text here but Int in the other calls that take one. The callback has no
  // argument, so being called is all the news it brings.
  void TouchClan(Text appid, Text clanid, engine::Owner owner, engine::Action<> callback,
                 Client::ErrorCallback error);

 private:
  int StartingRetry() const override { return retry; }

  int retry = 0;
};

}  // namespace Core::Api
