/*
 * Declares two groups of records that are independent in their types: events with their members,
 * and leaderboards with their entries. An EventMember refers to a board by the text in
 * leaderboardId, not by holding a Leaderboard.
 */
#pragma once

#include "backend/api/model/Record.h"

// Timed events and leaderboards. Times are server seconds.
namespace Core::Model {

struct Event : Record<Event> {
  Long id;
  Text appId;
  Text appData;
  Text taskData;
  Text name;
  Long startTime;
  Long endTime;

  void Fields(engine::Archive& a);
};

struct EventMember : Record<EventMember> {
  Long eventId;
  Text memberType;
  Text memberId;
  Long groupId;
  Text leaderboardId;
  Long joinTime;

  void Fields(engine::Archive& a);
};

struct EventMemberJoinRequest : Record<EventMemberJoinRequest> {
  Text memberId;

  void Fields(engine::Archive& a);
};

// Declares no Fields of its own; the list behaviour comes from RecordList, with Event as the
// element type.
struct Events : RecordList<Events, Event> {};

struct Leaderboard : Record<Leaderboard> {
  Text appid;
  Text defaultScore;
  // Text, unlike the Long times of an Event, so it has to be converted before the two are
  // compared.
  Text endTime;
  Text lbid;
  Text name;
  Text startTime;
  Text status;

  void Fields(engine::Archive& a);
};

struct LeaderboardList : Record<LeaderboardList> {
  List<Leaderboard> leaderboards;
  Text LastEvaluatedKey;

  void Fields(engine::Archive& a);
};

struct JoinLeaderboardRequest : Record<JoinLeaderboardRequest> {
  Int points;
  Text tag;
  Map<Int> custom;

  void Fields(engine::Archive& a);
};

// Points to add to a score.
struct VoteLeaderboardRequest : Record<VoteLeaderboardRequest> {
  Int points;
  Text tag;
  Map<Int> customDiff;

  void Fields(engine::Archive& a);
};

// One member's entry. Its numbers travel as text.
struct UserLeaderBoard : Record<UserLeaderBoard> {
  Text appuid;
  Text lbid;
  Text join;
  Text scr;  // score
  Text sta;
  Text tag;
  // Json here, so it accepts whatever shape the entry was stored with.
  engine::Json custom;
  Text rank;

  void Fields(engine::Archive& a);
};

struct MemberInfo : Record<MemberInfo> {
  Int points;
  Text tag;
  Text scr;
  Text appuid;
  Text lbid;
  Text join;
  Text sta;
  Int rank;
  // Each name leads to a list of numbers: {"wins": [3]} fits here, while {"wins": 3} fits the
  // Map<Int> of JoinLeaderboardRequest.
  Map<std::vector<Int>> custom;
  Map<std::vector<Int>> customDiff;

  void Fields(engine::Archive& a);
};

}  // namespace Core::Model
