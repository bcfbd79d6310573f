/*
 * Declares the calls for timed events and for leaderboards as two request groups that add no
 * fields and take over the constructors of EndpointGroup. A call names its target through ids,
 * some add paging, filters or a body, and the methods return void, so an answer comes through the
 * typed Reply given as the last argument. Event lookups come in two parallel sets, one for the
 * whole app and one narrowed to an owner.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/EventRecords.h"

namespace Core::Api {

// Timed events, such as tournaments. A 404 for the current one means that none is running.
class EventApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetEventsAsync(Text appId, Long limit, Long offset, Text orderBy, const Reply<Model::Events>& reply);
  void GetCurrentEventAsync(Text appId, const Reply<Model::Event>& reply);
  void GetNextEventAsync(Text appId, const Reply<Model::Event>& reply);
  void GetPreviousEventAsync(Text appId, const Reply<Model::Event>& reply);
  void GetEventAsync(Text appId, Text eventId, const Reply<Model::Event>& reply);
  // The body comes first here, ahead of the ids. The three ids share the type Text, so swapping
  // two of them still compiles.
  void AddEventMemberAsync(Body<Model::EventMemberJoinRequest> member, Text appId, Text eventId,
                           Text memberResourceId, const Reply<Model::EventMember>& reply);
  // Reading a member takes a memberId on top of the three ids used for joining.
  void GetEventMemberAsync(Text appId, Text eventId, Text memberResourceId, Text memberId,
                           const Reply<Model::EventMember>& reply);
  // An owner is given as a pair, a type and a number: ownerId is a Long, while the other ids are
  // Text.
  void GetOwnerEventsAsync(Text appId, Text ownerType, Long ownerId, Long limit, Long offset, Text orderBy,
                           const Reply<Model::Events>& reply);
  void GetCurrentOwnerEventAsync(Text appId, Text ownerType, Long ownerId, const Reply<Model::Event>& reply);
  void GetNextOwnerEventAsync(Text appId, Text ownerType, Long ownerId, const Reply<Model::Event>& reply);
  void GetPreviousOwnerEventAsync(Text appId, Text ownerType, Long ownerId, const Reply<Model::Event>& reply);
  void GetOwnerEventAsync(Text appId, Text ownerType, Long ownerId, Text eventId,
                          const Reply<Model::Event>& reply);

 private:
  bool QuotesBatchMessage() const override { return true; }
};

// Leaderboards and their members.
class LeaderboardApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetLeaderboardsMembersBatchAsync(Text appID, Text leaderboardID, Text appuids,
                                        const Reply<std::vector<Model::UserLeaderBoard>>& reply);
  // Shares its body and reply types with VoteMemberAsync, but takes no userID.
  void UpdateLeaderboardsMemberAsync(Text appID, Text leaderboardID, Text memberID,
                                     Body<Model::VoteLeaderboardRequest> body,
                                     const Reply<Model::UserLeaderBoard>& reply);
  void GetLeaderboardListAsync(Text appID, Text userID, Text status, Text name,
                               const Reply<Model::LeaderboardList>& reply);
  // Ten Text arguments stand in a row, with high, low and count among them, so the compiler can't
  // catch a wrong order. The reply is a map of strings rather than UserLeaderBoard records.
  void GetLeaderboardsMembersAsync(Text appID, Text userID, Text leaderboardID, Text algorithm, Text high,
                                   Text low, Text timeSpan, Text order, Text count, Text sortBy,
                                   const Reply<engine::OrderedMap<std::string, std::string>>& reply);
  void JoinLeaderboardAsync(Text appID, Text userID, Text leaderboardID,
                            Body<Model::JoinLeaderboardRequest> body, const Reply<std::string>& reply);
  // Takes no memberID, and like JoinLeaderboardAsync it answers with a plain string instead of a
  // record.
  void DeleteMemberAsync(Text appID, Text userID, Text leaderboardID, const Reply<std::string>& reply);
  void GetMemberInfoAsync(Text appID, Text userID, Text leaderboardID, Text memberID,
                          const Reply<Model::UserLeaderBoard>& reply);
  void VoteMemberAsync(Text appID, Text userID, Text leaderboardID, Text memberID,
                       Body<Model::VoteLeaderboardRequest> body, const Reply<Model::UserLeaderBoard>& reply);

 private:
  // Private access doesn't hinder a virtual call made through the base class.
  bool QuotesBatchMessage() const override { return true; }
};

}  // namespace Core::Api
