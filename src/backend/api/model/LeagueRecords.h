/*
 * Declares two separate sets of records: leagues with their seasons and groups, which refer to
 * each other by id, and plain scores with a tag. Leagues, Seasons and GroupScores are lists built
 * on RecordList and declare no Fields.
 */
#pragma once

#include "backend/api/model/Record.h"

// Leagues with their seasons and groups, and stored scores.
namespace Core::Model {

struct League : Record<League> {
  Long id;
  Text appId;
  Text appData;
  Text name;
  Int level;
  Text description;
  Int groupCapacity;
  Int minGroupSize;
  Int upperBand;
  Int lowerBand;
  // A number here, while the status of a Season is Text.
  Int status;

  void Fields(engine::Archive& a);
};

struct Leagues : RecordList<Leagues, League> {};

struct Season : Record<Season> {
  Long id;
  Text appId;
  Text appData;
  Text name;
  Long startTime;
  Long endTime;
  Text status;

  void Fields(engine::Archive& a);
};

struct Seasons : RecordList<Seasons, Season> {};

struct GroupScore : Record<GroupScore> {
  Long ownerId;
  Long score;

  void Fields(engine::Archive& a);
};

// Must stay above Group, whose optional holds it by value and needs the complete type.
struct GroupScores : RecordList<GroupScores, GroupScore> {};

struct Group : Record<Group> {
  Long id;
  Long leagueId;
  Long seasonId;
  std::optional<GroupScores> scores;

  void Fields(engine::Archive& a);
};

// A clan's place in a league.
struct LeagueData : Record<LeagueData> {
  // The ids are Int here but Long in League, Season and Group, so mind the narrower type when
  // copying from those.
  Int groupId;
  Int leagueId;
  Int seasonId;
  Int joinTime;

  void Fields(engine::Archive& a);
};

struct ScoreRequest : Record<ScoreRequest> {
  Int score;
  Text tag;

  void Fields(engine::Archive& a);
};

struct ScoreResponse : Record<ScoreResponse> {
  Int score;
  Text tag;
  Text lid;
  Text uid;

  void Fields(engine::Archive& a);
};

struct ScoreList : Record<ScoreList> {
  List<ScoreResponse> scores;

  void Fields(engine::Archive& a);
};

struct ScoreUpdateResult : Record<ScoreUpdateResult> {
  Bool updated;

  void Fields(engine::Archive& a);
};

struct ScoreDeleteResponse : Record<ScoreDeleteResponse> {
  Text deleted;

  void Fields(engine::Archive& a);
};

}  // namespace Core::Model
