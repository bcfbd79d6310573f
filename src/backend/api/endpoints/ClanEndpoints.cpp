/*
 * Maps the operations on clans, members, join requests and league history onto routes under
 * /apps/{appid}. Each function checks its ids and body, adds the optional query values that are
 * present, and sends. The constructor turns a wished number of re-sends into a starting count: 3
 * gives 2, anything from 5 up gives 0, and anything below 1 gives -1.
 */
#include "backend/api/endpoints/ClanEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

using Client::Operation;

// The transport re-sends until its count reaches 5, and never from a negative count.
ClanApi::ClanApi(std::shared_ptr<Client::ApiClient> apiClient, int retryCount)
    : EndpointGroup(std::move(apiClient)), retry(retryCount < 1 ? -1 : std::max(5 - retryCount, 0)) {}

// Only appid is required. An absent random or groupid is left out of the query and not sent as 0.
// The key _orderBy starts with an underscore, unlike the parameter.
void ClanApi::GetClanListAsync(Text appid, Text filter, Text info, Text orderBy, Int random, Int groupid,
                               const Reply<Model::ClanListResponse>& reply) {
  Get("GetClanList", "/apps/{appid}/clans")
      .Path(appid)
      .Query("filter", filter)
      .Query("info", info)
      .Query("_orderBy", orderBy)
      .Query("random", random)
      .Query("groupid", groupid)
      .Send(reply);
}

// Body stands before Path in the chain, so when both arguments are missing the exception names the
// body. The other functions here that take a body keep this order.
void ClanApi::CreateClanAsync(Body<Model::ClanRequest> body, Text appid,
                              const Reply<Model::ClanResponse>& reply) {
  Post("CreateClan", "/apps/{appid}/clans").Body(body).Path(appid).Send(reply);
}

// The filterlist is a single text and is escaped as a whole, so any separators in it go out
// escaped too.
void ClanApi::GetClanListMultiSearchAsync(Text appid, Text filterlist, Text info, Text orderBy,
                                          const Reply<Model::ClanListResponse>& reply) {
  Get("GetClanListMultiSearch", "/apps/{appid}/clans/multisearch")
      .Path(appid)
      .Query("filterlist", filterlist)
      .Query("info", info)
      .Query("_orderBy", orderBy)
      .Send(reply);
}

// App a1 and clan 7 give /apps/a1/clans/7. Only absence is caught here; zero or a negative number
// is sent as it is.
void ClanApi::GetClanAsync(Text appid, Int clanid, const Reply<Model::ClanResponse>& reply) {
  Get("GetClan", "/apps/{appid}/clans/{clanid}").Path(appid, clanid).Send(reply);
}

// Shares the ClanRequest record with CreateClanAsync, so a field changed there alters both
// requests.
void ClanApi::UpdateClanAsync(Body<Model::ClanRequest> body, Text appid, Int clanid,
                              const Reply<Model::ClanResponse>& reply) {
  Put("UpdateClan", "/apps/{appid}/clans/{clanid}").Body(body).Path(appid, clanid).Send(reply);
}

// The limit goes out as _limit with no range check, and its absence leaves the choice to the
// backend.
void ClanApi::GetLeagueHistoryOfClanAsync(Text appid, Int clanid, Int limit,
                                          const Reply<Model::ClanLeagueHistoryResponse>& reply) {
  Get("GetLeagueHistoryOfClan", "/apps/{appid}/clans/{clanid}/leagues/history")
      .Path(appid, clanid)
      .Query("_limit", limit)
      .Send(reply);
}

// A POST without a body: PostBody stays empty, so the client adds no body parameter, and the two
// ids are all that is sent.
void ClanApi::AddLeagueHistoryToClanAsync(Text appid, Int clanid, const Reply<Model::LeagueData>& reply) {
  Post("AddLeagueHistoryToClan", "/apps/{appid}/clans/{clanid}/leagues/history")
      .Path(appid, clanid)
      .Send(reply);
}

// Both schema and fields are passed on unread, and either may be absent.
void ClanApi::GetClanMembersAsync(Text appid, Int clanid, Text schema, Text fields,
                                  const Reply<Model::ClanMemberListResponse>& reply) {
  Get("GetClanMembers", "/apps/{appid}/clans/{clanid}/members")
      .Path(appid, clanid)
      .Query("schema", schema)
      .Query("fields", fields)
      .Send(reply);
}

// The route ends at the member list, so the user to add has to be told by the body and not by the
// path.
void ClanApi::AddMemberToClanAsync(Body<Model::AddClanMemberRequest> body, Text appid, Int clanid,
                                   Text schema, Text fields, const Reply<Model::ClanMemberResponse>& reply) {
  Post("AddMemberToClan", "/apps/{appid}/clans/{clanid}/members")
      .Body(body)
      .Path(appid, clanid)
      .Query("schema", schema)
      .Query("fields", fields)
      .Send(reply);
}

// The userid is text and is escaped as one path segment: u/1 goes out as u%2F1.
void ClanApi::GetClanMemberAsync(Text appid, Int clanid, Text userid,
                                 const Reply<Model::ClanMemberResponse>& reply) {
  Get("GetClanMember", "/apps/{appid}/clans/{clanid}/members/{userid}")
      .Path(appid, clanid, userid)
      .Send(reply);
}

// An absent userid throws before anything is sent, so no DELETE goes out without naming its
// member.
void ClanApi::RemoveClanMemberAsync(Text appid, Int clanid, Text userid,
                                    const Reply<Model::ClanMemberResponse>& reply) {
  Delete("RemoveClanMember", "/apps/{appid}/clans/{clanid}/members/{userid}")
      .Path(appid, clanid, userid)
      .Send(reply);
}

// The phase, score and type updates share the SingleIntUpdate record. Only the last part of the
// path tells them apart, so a body sent to the wrong one of the three still compiles.
void ClanApi::UpdateClanMemberPhaseAsync(Body<Model::SingleIntUpdate> body, Text appid, Int clanid,
                                         Text userid, const Reply<Model::ClanMemberResponse>& reply) {
  Put("UpdateClanMemberPhase", "/apps/{appid}/clans/{clanid}/members/{userid}/phase")
      .Body(body)
      .Path(appid, clanid, userid)
      .Send(reply);
}

// The reply carries the member record, so a caller can take the new state from there and need not
// assume the number it sent.
void ClanApi::UpdateClanMemberScoreAsync(Body<Model::SingleIntUpdate> body, Text appid, Int clanid,
                                         Text userid, const Reply<Model::ClanMemberResponse>& reply) {
  Put("UpdateClanMemberScore", "/apps/{appid}/clans/{clanid}/members/{userid}/score")
      .Body(body)
      .Path(appid, clanid, userid)
      .Send(reply);
}

// Arguments are checked as body, appid, clanid, userid. The first absent one is thrown straight at
// the caller and does not go to the reply's error callback.
void ClanApi::UpdateClanMemberTypeAsync(Body<Model::SingleIntUpdate> body, Text appid, Int clanid,
                                        Text userid, const Reply<Model::ClanMemberResponse>& reply) {
  Put("UpdateClanMemberType", "/apps/{appid}/clans/{clanid}/members/{userid}/type")
      .Body(body)
      .Path(appid, clanid, userid)
      .Send(reply);
}

// Lists by clan; GetUserClanJoinRequestsAsync lists by user and gives the same record type.
void ClanApi::GetClanJoinRequestsAsync(Text appid, Int clanid, Text schema, Text fields,
                                       const Reply<Model::ClanJoinRequestListResponse>& reply) {
  Get("GetClanJoinRequests", "/apps/{appid}/clans/{clanid}/requests")
      .Path(appid, clanid)
      .Query("schema", schema)
      .Query("fields", fields)
      .Send(reply);
}

// Posts to the route that GetClanJoinRequestsAsync reads. The body and both ids are required,
// while schema and fields are optional.
void ClanApi::SendJoinRequestToClanAsync(Body<Model::ClanJoinRequestRequest> body, Text appid, Int clanid,
                                         Text schema, Text fields,
                                         const Reply<Model::ClanJoinRequestResponse>& reply) {
  Post("SendJoinRequestToClan", "/apps/{appid}/clans/{clanid}/requests")
      .Body(body)
      .Path(appid, clanid)
      .Query("schema", schema)
      .Query("fields", fields)
      .Send(reply);
}

// Clan 7 and request 42 give /clans/7/requests/42 after the app. Both ids are of type Int and
// stand side by side, so swapped arguments would compile.
void ClanApi::UpdateJoinRequestToClanAsync(Body<Model::ClanJoinRequestPatchRequest> body, Text appid,
                                           Int clanid, Int requestid,
                                           const Reply<Model::ClanJoinRequestResponse>& reply) {
  Patch("UpdateJoinRequestToClan", "/apps/{appid}/clans/{clanid}/requests/{requestid}")
      .Body(body)
      .Path(appid, clanid, requestid)
      .Send(reply);
}

// Needs no clanid, since it starts from the user. If the reply's body is empty or "null", the
// callback still runs and gets a ClanResponse with its default values.
void ClanApi::GetUserClanAsync(Text appid, Text userid, const Reply<Model::ClanResponse>& reply) {
  Get("GetUserClan", "/apps/{appid}/users/{userid}/clans").Path(appid, userid).Send(reply);
}

// Here extend is the one optional argument; the user and app are part of the path.
void ClanApi::GetUserClanJoinRequestsAsync(Text appid, Text userid, Text extend,
                                           const Reply<Model::ClanJoinRequestListResponse>& reply) {
  Get("GetUserClanJoinRequests", "/apps/{appid}/users/{userid}/clans/requests")
      .Path(appid, userid)
      .Query("extend", extend)
      .Send(reply);
}

// Takes clanid as text, unlike the functions above. It has no result to read, so it takes the
// owner and callbacks directly instead of a Reply.
void ClanApi::TouchClan(Text appid, Text clanid, engine::Owner owner, engine::Action<> callback,
                        Client::ErrorCallback error) {
  // ReportAs follows Path, so a missing id is reported under "TouchClan" but a refusal as "Error
  // calling Touch clan: " and the body, whatever error text the group prefers.
  Post("TouchClan", "/apps/{appid}/clans/{clanid}/touch")
      .Path(appid, clanid)
      .ReportAs("Touch clan", Operation::ErrorText::Body)
      .SendUnread(owner, std::move(callback), std::move(error));
}

}  // namespace Core::Api
