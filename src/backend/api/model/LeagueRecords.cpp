/*
 * Maps leagues, seasons, groups and stored scores to their wire keys. A Group passes its scores as
 * a nested record, and a LeagueData refers to group, league and season by id alone.
 */
#include "backend/api/model/LeagueRecords.h"

namespace Core::Model {

void League::Fields(engine::Archive& a) {
  a("id", id);
  a("appId", appId);
  a("appData", appData);
  a("name", name);
  a("level", level);
  a("description", description);
  a("groupCapacity", groupCapacity);
  a("minGroupSize", minGroupSize);
  a("upperBand", upperBand);
  a("lowerBand", lowerBand);
  a("status", status);
}

void Season::Fields(engine::Archive& a) {
  a("id", id);
  a("appId", appId);
  a("appData", appData);
  a("name", name);
  a("startTime", startTime);
  a("endTime", endTime);
  a("status", status);
}

void GroupScore::Fields(engine::Archive& a) {
  a("ownerId", ownerId);
  a("score", score);
}

void Group::Fields(engine::Archive& a) {
  a("id", id);
  a("leagueId", leagueId);
  a("seasonId", seasonId);
  // GroupScores has no Fields in this file; its entries are GroupScore records, each with an owner
  // and a score.
  a("scores", scores);
}

void LeagueData::Fields(engine::Archive& a) {
  a("groupId", groupId);
  a("leagueId", leagueId);
  a("seasonId", seasonId);
  a("joinTime", joinTime);
}

void ScoreRequest::Fields(engine::Archive& a) {
  a("score", score);
  a("tag", tag);
}

// Repeats the two keys of ScoreRequest and adds lid and uid.
void ScoreResponse::Fields(engine::Archive& a) {
  a("score", score);
  a("tag", tag);
  a("lid", lid);
  a("uid", uid);
}

void ScoreList::Fields(engine::Archive& a) { a("scores", scores); }

void ScoreUpdateResult::Fields(engine::Archive& a) { a("updated", updated); }

// Handed over as Text, unlike the Bool in ScoreUpdateResult.
void ScoreDeleteResponse::Fields(engine::Archive& a) { a("deleted", deleted); }

}  // namespace Core::Model
