/*
 * Maps events, their members and leaderboard entries to their wire keys. The leaderboard records
 * overlap a good deal but differ in types and in a few keys, so the lines of one cannot simply be
 * copied to another.
 */
#include "backend/api/model/EventRecords.h"

namespace Core::Model {

void Event::Fields(engine::Archive& a) {
  a("id", id);
  a("appId", appId);
  a("appData", appData);
  a("taskData", taskData);
  a("name", name);
  a("startTime", startTime);
  a("endTime", endTime);
}

void EventMember::Fields(engine::Archive& a) {
  a("eventId", eventId);
  a("memberType", memberType);
  a("memberId", memberId);
  a("groupId", groupId);
  a("leaderboardId", leaderboardId);
  a("joinTime", joinTime);
}

void EventMemberJoinRequest::Fields(engine::Archive& a) { a("memberId", memberId); }

void Leaderboard::Fields(engine::Archive& a) {
  a("appid", appid);
  a("defaultScore", defaultScore);
  a("endTime", endTime);
  a("lbid", lbid);
  a("name", name);
  a("startTime", startTime);
  a("status", status);
}

void LeaderboardList::Fields(engine::Archive& a) {
  a("leaderboards", leaderboards);
  // The capital L is part of the key and must stay.
  a("LastEvaluatedKey", LastEvaluatedKey);
}

void JoinLeaderboardRequest::Fields(engine::Archive& a) {
  a("points", points);
  a("tag", tag);
  a("custom", custom);
}

void VoteLeaderboardRequest::Fields(engine::Archive& a) {
  a("points", points);
  a("tag", tag);
  // A different key from the custom of JoinLeaderboardRequest: joining sends values, voting sends
  // differences.
  a("customDiff", customDiff);
}

void UserLeaderBoard::Fields(engine::Archive& a) {
  a("appuid", appuid);
  a("lbid", lbid);
  a("join", join);
  a("scr", scr);
  a("sta", sta);
  a("tag", tag);
  a("custom", custom);
  a("rank", rank);
}

// Has the keys of UserLeaderBoard and adds points and customDiff, which the join and vote requests
// use.
void MemberInfo::Fields(engine::Archive& a) {
  a("points", points);
  a("tag", tag);
  a("scr", scr);
  a("appuid", appuid);
  a("lbid", lbid);
  a("join", join);
  a("sta", sta);
  a("rank", rank);
  a("custom", custom);
  a("customDiff", customDiff);
}

}  // namespace Core::Model
