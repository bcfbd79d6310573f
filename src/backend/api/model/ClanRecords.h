/*
 * Declares what is exchanged about clans: requests to create, change, join and search, and the
 * replies to them. Lists wrap their entries in an items member, and the extended entries pair a
 * typed record with free-form Json. Each struct passes itself to Record as the template argument
 * and declares the Fields that names its members. LeagueRecords.h has to come first because
 * LeagueData is held by value in a ClanResponse.
 */
#pragma once

#include "backend/api/model/LeagueRecords.h"
#include "backend/api/model/Record.h"

// Clubs, which the backend calls clans: their members, join requests and searches.
namespace Core::Model {

struct AddClanMemberRequest : Record<AddClanMemberRequest> {
  Text userId;

  void Fields(engine::Archive& a);
};

struct ClanFilter : Record<ClanFilter> {
  Text name;
  Text op;  // "eq", "ne", "lt", "gt" or "contains"
  // Text for numbers too: a bound of 100 is set as "100".
  Text value;

  void Fields(engine::Archive& a);
};

struct ClanJoinRequestResponse : Record<ClanJoinRequestResponse> {
  Int id;
  Text userId;
  Int clanId;
  Int createTime;
  Text status;  // "pending", "accepted", "rejected" or "cancelled"

  void Fields(engine::Archive& a);
};

struct ClanJoinRequestExtendedResponse : Record<ClanJoinRequestExtendedResponse> {
  std::optional<ClanJoinRequestResponse> request;
  // Free-form, so code that reads it must check for the parts it expects.
  engine::Json data;

  void Fields(engine::Archive& a);
};

struct ClanJoinRequestListResponse : Record<ClanJoinRequestListResponse> {
  List<ClanJoinRequestExtendedResponse> items;

  void Fields(engine::Archive& a);
};

// Changes nothing but the status; neither the request's id nor the user is part of this record.
struct ClanJoinRequestPatchRequest : Record<ClanJoinRequestPatchRequest> {
  Text status;

  void Fields(engine::Archive& a);
};

struct ClanJoinRequestRequest : Record<ClanJoinRequestRequest> {
  Text userId;

  void Fields(engine::Archive& a);
};

struct ClanLeagueHistoryResponse : Record<ClanLeagueHistoryResponse> {
  List<LeagueData> items;

  void Fields(engine::Archive& a);
};

struct ClanResponse : Record<ClanResponse> {
  Int id;
  Text name;
  Text description;
  Text emblem;
  Text country;
  Text language;
  Text howToJoin;
  // Plain int values, so an entry cannot be present and empty as it could with Int.
  Map<int> requirements;
  Int score;
  Int totalScore;
  Int memberCount;
  Int lastActivityTime;
  // Optional, so test it before use: a clan can come without a league.
  std::optional<LeagueData> league;

  void Fields(engine::Archive& a);
};

struct ClanListResponse : Record<ClanListResponse> {
  List<ClanResponse> items;

  void Fields(engine::Archive& a);
};

struct ClanMemberResponse : Record<ClanMemberResponse> {
  Int clanId;
  Text userId;
  Int type;  // 1 owner, 2 user, 3 moderator
  Int joinTime;
  Int score;
  Int phase;

  void Fields(engine::Archive& a);
};

struct ClanMemberExtendedResponse : Record<ClanMemberExtendedResponse> {
  std::optional<ClanMemberResponse> member;
  engine::Json data;

  void Fields(engine::Archive& a);
};

struct ClanMemberListResponse : Record<ClanMemberListResponse> {
  List<ClanMemberExtendedResponse> items;

  void Fields(engine::Archive& a);
};

// One group of conditions in a search by several.
struct ClanMultiSearchInput : Record<ClanMultiSearchInput> {
  List<ClanFilter> filter;
  // 0 doubles as "not set" and is not passed on as a number.
  int count = 0;   // how many clans to take
  int filler = 0;  // 1 for the group that fills up the result

  void Fields(engine::Archive& a);
};

// The part of a clan that a caller can send. It repeats the descriptive members of ClanResponse;
// the id, scores, member count, activity time and league appear in the reply alone.
struct ClanRequest : Record<ClanRequest> {
  Text name;
  Text description;
  Text emblem;
  Text country;
  Text language;
  Text howToJoin;  // "open", "by_request" or "by_invite"
  Map<int> requirements;

  void Fields(engine::Archive& a);
};

struct UpdateClanMemberRequest : Record<UpdateClanMemberRequest> {
  // Takes the same numbers as the type of ClanMemberResponse, so 3 stands for a moderator.
  Int type;
  Int phase;

  void Fields(engine::Archive& a);
};

}  // namespace Core::Model
