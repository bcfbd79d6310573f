/*
 * Declares the request groups for scores, seasons, leagues and league groups. They hold no fields,
 * inherit their constructors from EndpointGroup, and hand over results through the Reply passed
 * last, as the methods return nothing. Only ScoresApi overrides QuotesBatchMessage; the other
 * three keep what the base class does.
 */
#pragma once

#include "backend/api/client/EndpointGroup.h"
#include "backend/api/model/LeagueRecords.h"

namespace Core::Api {

// Scores that are stored on leaderboards.
class ScoresApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetScoresAsync(Text appID, Text userID, Text leaderboardID, Text uids,
                      const Reply<Model::ScoreList>& reply);
  // Answers with a ScoreUpdateResult, not with the ScoreList that the reads give.
  void SetScoreAsync(Text appID, Text userID, Text leaderboardID, Body<Model::ScoreRequest> body,
                     const Reply<Model::ScoreUpdateResult>& reply);
  void GetUserScoresAsync(Text appID, Text userID, const Reply<Model::ScoreList>& reply);
  void GetListLeaderboardScoresAsync(Text appID, Text userID, Text listID, Text leaderboardID,
                                     const Reply<Model::ScoreList>& reply);

 private:
  bool QuotesBatchMessage() const override { return true; }
};

class SeasonApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetSeasonsAsync(Text appId, Long limit, Long offset, Text orderBy, const Reply<Model::Seasons>& reply);
  void GetCurrentSeasonAsync(Text appId, const Reply<Model::Season>& reply);
  void GetNextSeasonAsync(Text appId, const Reply<Model::Season>& reply);
  void GetSeasonAsync(Text appId, Text seasonId, const Reply<Model::Season>& reply);
};

class LeagueApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetLeaguesAsync(Text appId, Long limit, Long offset, Text orderBy, const Reply<Model::Leagues>& reply);
  void GetLeagueAsync(Text appId, Text leagueId, const Reply<Model::League>& reply);
};

// A group is looked up by its own id, which the caller must already hold, as nothing in this class
// lists groups.
class LeaguegroupApi : public EndpointGroup {
 public:
  using EndpointGroup::EndpointGroup;

  void GetLeagueGroupAsync(Text appId, Text groupId, const Reply<Model::Group>& reply);
};

}  // namespace Core::Api
