/*
 * Maps the clan records to their wire keys, for requests, replies and searches alike. Most members
 * go straight to the archive under their own name. The exception is the pair of plain int members
 * in ClanMultiSearchInput, which pass through OmitZero because an int has no empty state of its
 * own.
 */
#include "backend/api/model/ClanRecords.h"

namespace Core::Model {
namespace {

// Lets a plain int use 0 as its "not set" value. With 5 the archive is given 5; with 0 it is given
// an empty Int. After reading, the result is copied back and an empty one becomes 0, so a caller
// cannot tell a missing number from a zero.
void OmitZero(engine::Archive& a, std::string_view name, int& value) {
  // Int() gives the whole conditional the type Int, which can be empty.
  Int present = value == 0 ? Int() : value;
  a(name, present);
  // The archive worked on the local copy, so reading has to store it back; writing leaves the
  // record untouched.
  if (a.IsReading()) value = present.value_or(0);
}

}  // namespace

void AddClanMemberRequest::Fields(engine::Archive& a) { a("userId", userId); }

void ClanFilter::Fields(engine::Archive& a) {
  a("name", name);
  a("op", op);
  a("value", value);
}

void ClanJoinRequestResponse::Fields(engine::Archive& a) {
  a("id", id);
  a("userId", userId);
  a("clanId", clanId);
  a("createTime", createTime);
  a("status", status);
}

void ClanJoinRequestExtendedResponse::Fields(engine::Archive& a) {
  a("request", request);
  a("data", data);
}

void ClanJoinRequestListResponse::Fields(engine::Archive& a) { a("items", items); }

void ClanJoinRequestPatchRequest::Fields(engine::Archive& a) { a("status", status); }

void ClanJoinRequestRequest::Fields(engine::Archive& a) { a("userId", userId); }

void ClanLeagueHistoryResponse::Fields(engine::Archive& a) { a("items", items); }

void ClanResponse::Fields(engine::Archive& a) {
  a("id", id);
  a("name", name);
  a("description", description);
  a("emblem", emblem);
  a("country", country);
  a("language", language);
  a("howToJoin", howToJoin);
  a("requirements", requirements);
  a("score", score);
  a("totalScore", totalScore);
  a("memberCount", memberCount);
  a("lastActivityTime", lastActivityTime);
  a("league", league);
}

void ClanListResponse::Fields(engine::Archive& a) { a("items", items); }

void ClanMemberResponse::Fields(engine::Archive& a) {
  a("clanId", clanId);
  a("userId", userId);
  a("type", type);
  a("joinTime", joinTime);
  a("score", score);
  a("phase", phase);
}

void ClanMemberExtendedResponse::Fields(engine::Archive& a) {
  a("member", member);
  a("data", data);
}

void ClanMemberListResponse::Fields(engine::Archive& a) { a("items", items); }

void ClanMultiSearchInput::Fields(engine::Archive& a) {
  a("filter", filter);
  // A group with a count of 0 is passed on as having no count at all.
  OmitZero(a, "count", count);
  OmitZero(a, "filler", filler);
}

void ClanRequest::Fields(engine::Archive& a) {
  a("name", name);
  a("description", description);
  a("emblem", emblem);
  a("country", country);
  a("language", language);
  a("howToJoin", howToJoin);
  a("requirements", requirements);
}

void UpdateClanMemberRequest::Fields(engine::Archive& a) {
  a("type", type);
  a("phase", phase);
}

}  // namespace Core::Model
