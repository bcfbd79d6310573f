/*
 * Fetches events, joins members to them, and reads or changes leaderboards, one HTTP request per
 * call. Events can be reached across an app or under an owner, whose type and id then become part
 * of the path. Leaderboard calls come in two kinds as well, with and without a user in the route.
 * Path values carry no names, so they must follow the order of the placeholders, and each method
 * ends by passing its reply to Send.
 */
#include "backend/api/endpoints/EventEndpoints.h"

#include "backend/api/client/Operation.h"

namespace Core::Api {

void EventApi::GetEventsAsync(Text appId, Long limit, Long offset, Text orderBy,
                              const Reply<Model::Events>& reply) {
  // The paging and sorting names have a leading underscore on the wire but not in the parameters.
  // A limit of 20 with an offset of 40 is sent as _limit=20 and _offset=40.
  Get("GetEvents", "/apps/{appId}/events")
      .Path(appId)
      .Query("_limit", limit)
      .Query("_offset", offset)
      .Query("_orderBy", orderBy)
      .Send(reply);
}

// The word "current" stands where GetEventAsync puts an event id, so the caller needs no id;
// "next" and "previous" work the same way below.
void EventApi::GetCurrentEventAsync(Text appId, const Reply<Model::Event>& reply) {
  Get("GetCurrentEvent", "/apps/{appId}/events/current").Path(appId).Send(reply);
}

void EventApi::GetNextEventAsync(Text appId, const Reply<Model::Event>& reply) {
  Get("GetNextEvent", "/apps/{appId}/events/next").Path(appId).Send(reply);
}

void EventApi::GetPreviousEventAsync(Text appId, const Reply<Model::Event>& reply) {
  Get("GetPreviousEvent", "/apps/{appId}/events/previous").Path(appId).Send(reply);
}

void EventApi::GetEventAsync(Text appId, Text eventId, const Reply<Model::Event>& reply) {
  Get("GetEvent", "/apps/{appId}/events/{eventId}").Path(appId, eventId).Send(reply);
}

// The resource id follows the event id directly, with no fixed word between them, so it chooses
// the collection that the member is added to.
void EventApi::AddEventMemberAsync(Body<Model::EventMemberJoinRequest> member, Text appId, Text eventId,
                                   Text memberResourceId, const Reply<Model::EventMember>& reply) {
  Post("AddEventMember", "/apps/{appId}/events/{eventId}/{memberResourceId}")
      .Body(member, "member")
      .Path(appId, eventId, memberResourceId)
      .Send(reply);
}

// Adds memberId to the route used for joining, so it must be given the same memberResourceId to
// find that member.
void EventApi::GetEventMemberAsync(Text appId, Text eventId, Text memberResourceId, Text memberId,
                                   const Reply<Model::EventMember>& reply) {
  Get("GetEventMember", "/apps/{appId}/events/{eventId}/{memberResourceId}/{memberId}")
      .Path(appId, eventId, memberResourceId, memberId)
      .Send(reply);
}

// The owner type is inserted as a path segment, so it must be spelled as the server's routes
// expect. For example, "clans" with ownerId 7 gives /apps/a/clans/7/events for app "a".
void EventApi::GetOwnerEventsAsync(Text appId, Text ownerType, Long ownerId, Long limit, Long offset,
                                   Text orderBy, const Reply<Model::Events>& reply) {
  Get("GetOwnerEvents", "/apps/{appId}/{ownerType}/{ownerId}/events")
      .Path(appId, ownerType, ownerId)
      .Query("_limit", limit)
      .Query("_offset", offset)
      .Query("_orderBy", orderBy)
      .Send(reply);
}

// The owner's counterpart of GetCurrentEventAsync: same reply type, with the owner's type and id
// placed before "events".
void EventApi::GetCurrentOwnerEventAsync(Text appId, Text ownerType, Long ownerId,
                                         const Reply<Model::Event>& reply) {
  Get("GetCurrentOwnerEvent", "/apps/{appId}/{ownerType}/{ownerId}/events/current")
      .Path(appId, ownerType, ownerId)
      .Send(reply);
}

void EventApi::GetNextOwnerEventAsync(Text appId, Text ownerType, Long ownerId,
                                      const Reply<Model::Event>& reply) {
  Get("GetNextOwnerEvent", "/apps/{appId}/{ownerType}/{ownerId}/events/next")
      .Path(appId, ownerType, ownerId)
      .Send(reply);
}

void EventApi::GetPreviousOwnerEventAsync(Text appId, Text ownerType, Long ownerId,
                                          const Reply<Model::Event>& reply) {
  Get("GetPreviousOwnerEvent", "/apps/{appId}/{ownerType}/{ownerId}/events/previous")
      .Path(appId, ownerType, ownerId)
      .Send(reply);
}

// Needs both the owner and the event id, whereas GetEventAsync finds an event by its id alone
// within the app.
void EventApi::GetOwnerEventAsync(Text appId, Text ownerType, Long ownerId, Text eventId,
                                  const Reply<Model::Event>& reply) {
  Get("GetOwnerEvent", "/apps/{appId}/{ownerType}/{ownerId}/events/{eventId}")
      .Path(appId, ownerType, ownerId, eventId)
      .Send(reply);
}

// Asks about several users in one request: their ids share the single Text appuids, and the reply
// is a vector with UserLeaderBoard entries.
void LeaderboardApi::GetLeaderboardsMembersBatchAsync(
    Text appID, Text leaderboardID, Text appuids, const Reply<std::vector<Model::UserLeaderBoard>>& reply) {
  Get("GetLeaderboardsMembersBatch", "/apps/{appID}/leaderboards/{leaderboardID}/members")
      .Path(appID, leaderboardID)
      .Query("appuids", appuids)
      .Send(reply);
}

// Uses PUT without a user in the route, while VoteMemberAsync posts the same request type under a
// user. The body goes through OptionalBody here, in contrast to the Body call used for joining an
// event.
void LeaderboardApi::UpdateLeaderboardsMemberAsync(Text appID, Text leaderboardID, Text memberID,
                                                   Body<Model::VoteLeaderboardRequest> body,
                                                   const Reply<Model::UserLeaderBoard>& reply) {
  Put("UpdateLeaderboardsMember", "/apps/{appID}/leaderboards/{leaderboardID}/members/{memberID}")
      .Path(appID, leaderboardID, memberID)
      .OptionalBody(body)
      .Send(reply);
}

// Status and name are query values, so they narrow the list without changing the route.
void LeaderboardApi::GetLeaderboardListAsync(Text appID, Text userID, Text status, Text name,
                                             const Reply<Model::LeaderboardList>& reply) {
  Get("GetLeaderboardList", "/apps/{appID}/users/{userID}/leaderboards")
      .Path(appID, userID)
      .Query("status", status)
      .Query("name", name)
      .Send(reply);
}

// All ten inputs are Text, count included, so the compiler cannot spot two that are swapped; note
// that high comes before low. The reply is an ordered map from string to string, not a list of
// UserLeaderBoard records.
void LeaderboardApi::GetLeaderboardsMembersAsync(
    Text appID, Text userID, Text leaderboardID, Text algorithm, Text high, Text low, Text timeSpan,
    Text order, Text count, Text sortBy, const Reply<engine::OrderedMap<std::string, std::string>>& reply) {
  Get("GetLeaderboardsMembers", "/apps/{appID}/users/{userID}/leaderboards/{leaderboardID}/members")
      .Path(appID, userID, leaderboardID)
      .Query("algorithm", algorithm)
      .Query("high", high)
      .Query("low", low)
      .Query("timeSpan", timeSpan)
      .Query("order", order)
      .Query("count", count)
      .Query("sortBy", sortBy)
      .Send(reply);
}

// The route names no member id, so the joining user is identified by userID and any further detail
// comes from the body. The reply is a bare string.
void LeaderboardApi::JoinLeaderboardAsync(Text appID, Text userID, Text leaderboardID,
                                          Body<Model::JoinLeaderboardRequest> body,
                                          const Reply<std::string>& reply) {
  Post("JoinLeaderboard", "/apps/{appID}/users/{userID}/leaderboards/{leaderboardID}/members")
      .Path(appID, userID, leaderboardID)
      .OptionalBody(body)
      .Send(reply);
}

// Takes no member id: the route is the one used for joining, and DELETE undoes that for the user
// in the path.
void LeaderboardApi::DeleteMemberAsync(Text appID, Text userID, Text leaderboardID,
                                       const Reply<std::string>& reply) {
  Delete("DeleteMember", "/apps/{appID}/users/{userID}/leaderboards/{leaderboardID}/members")
      .Path(appID, userID, leaderboardID)
      .Send(reply);
}

void LeaderboardApi::GetMemberInfoAsync(Text appID, Text userID, Text leaderboardID, Text memberID,
                                        const Reply<Model::UserLeaderBoard>& reply) {
  Get("GetMemberInfo", "/apps/{appID}/users/{userID}/leaderboards/{leaderboardID}/members/{memberID}")
      .Path(appID, userID, leaderboardID, memberID)
      .Send(reply);
}

// Two people can be involved, the user in the path and the member voted on, both as Text.
// Exchanging userID and memberID compiles but votes on the wrong entry.
void LeaderboardApi::VoteMemberAsync(Text appID, Text userID, Text leaderboardID, Text memberID,
                                     Body<Model::VoteLeaderboardRequest> body,
                                     const Reply<Model::UserLeaderBoard>& reply) {
  Post("VoteMember", "/apps/{appID}/users/{userID}/leaderboards/{leaderboardID}/members/{memberID}")
      .Path(appID, userID, leaderboardID, memberID)
      .OptionalBody(body)
      .Send(reply);
}

}  // namespace Core::Api
